#!/usr/bin/env python3
"""Writes the two small movies the animation exercises need, from source.

  swfgen.py loader OUT.swf   the loader movie: the player hosts an exercise
                             movie inside it (on level 1) and reaches it
                             through the loader's external-interface calls
  swfgen.py test OUT.swf     our own exercise movie for tests: it waits for
                             READY, loads the XML task named by FILEINPUT and
                             on CHECK reports fscommand(COMMAND, ERRORS), both
                             taken from the task's root element
                             (<task errors="3"/>, command defaults to
                             WRITERESULT)
  swfgen.py count OUT.swf    the sample course's counting exercise: it shows
                             as many cubes as the task says (<task count="7"/>,
                             1 to 9), the pupil clicks one of the numbers 1 to
                             9, and on CHECK it reports fscommand(WRITERESULT,
                             0) for the right number, 1 otherwise

The movies are uncompressed SWF 8 files with one frame of ActionScript 1
byte code, written by the small assembler below (only the actions needed).
"""
import struct
import sys

# ---------------------------------------------------------------- assembler


class Code:
    """A list of actions with forward labels for If and Jump."""

    def __init__(self):
        self.parts = []  # bytes, or (opcode, label) for a branch
        self.labels = {}

    def op(self, code, payload=b""):
        if code >= 0x80:
            self.parts.append(bytes([code]) + struct.pack("<H", len(payload)) + payload)
        else:
            self.parts.append(bytes([code]))
        return self

    def push(self, *values):
        data = b""
        for v in values:
            if v is None:
                data += b"\x02"
            elif isinstance(v, bool):
                data += b"\x05" + bytes([1 if v else 0])
            elif isinstance(v, int):
                data += b"\x07" + struct.pack("<i", v)
            else:
                data += b"\x00" + v.encode("utf-8") + b"\x00"
        return self.op(0x96, data)

    def get(self, name):  # GetVariable
        return self.push(name).op(0x1C)

    def member(self, name):  # GetMember of the object on the stack
        return self.push(name).op(0x4E)

    def label(self, name):
        self.labels[name] = len(self.parts)
        return self

    def branch(self, code, name):  # 0x9D If, 0x99 Jump
        self.parts.append((code, name))
        return self

    def function(self, params, body):
        """DefineFunction without a name: pushes the function."""
        data = b"\x00" + struct.pack("<H", len(params))
        for p in params:
            data += p.encode() + b"\x00"
        code = body.bytes(end=False)
        self.op(0x9B, data + struct.pack("<H", len(code)))
        self.parts.append(code)
        return self

    def bytes(self, end=True):
        sizes = [5 if isinstance(p, tuple) else len(p) for p in self.parts]
        offsets = [sum(sizes[:i]) for i in range(len(sizes) + 1)]
        out = b""
        for i, p in enumerate(self.parts):
            if isinstance(p, tuple):
                code, name = p
                target = offsets[self.labels[name]]
                out += bytes([code]) + struct.pack("<Hh", 2, target - offsets[i + 1])
            else:
                out += p
        return out + (b"\x00" if end else b"")


# Actions by name.
POP, SET_VAR, GET_MEMBER, SET_MEMBER, CALL_FUNCTION, CALL_METHOD = 0x17, 0x1D, 0x4E, 0x4F, 0x3D, 0x52
NEW_OBJECT, EQUALS2, NOT, ADD2, RETURN, STOP, GET_URL2 = 0x40, 0x49, 0x12, 0x47, 0x3E, 0x07, 0x9A
IF, JUMP = 0x9D, 0x99
SUBTRACT, MULTIPLY, DIVIDE, TO_INTEGER, TO_NUMBER, LESS2, DEFINE_LOCAL = 0x0B, 0x0C, 0x0D, 0x18, 0x4A, 0x48, 0x3C


def tag(code, body):
    if len(body) < 0x3F:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


def rect(width_px, height_px):
    """A RECT of 0..width, 0..height in twips, with 16-bit fields."""
    nbits = 16
    bits = format(nbits, "05b")
    for v in (0, width_px * 20, 0, height_px * 20):
        bits += format(v, "0%db" % nbits)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def shape_rects(shape_id, rects, rgb):
    """DefineShape: filled rectangles (x, y, width, height in pixels) without lines."""
    right = max(x + w for x, y, w, h in rects)
    bottom = max(y + h for x, y, w, h in rects)
    body = struct.pack("<H", shape_id) + rect(right, bottom)
    body += b"\x01\x00" + bytes(rgb)  # one solid fill
    body += b"\x00"  # no line styles
    body += b"\x11"  # 1 fill bit, 1 line bit
    bits = ""
    for n, (x, y, w, h) in enumerate(rects):
        # A style change: a move to the corner (16-bit move fields), with fill 1 the first time.
        bits += "0" + ("00011" if n == 0 else "00001") + "10000"
        bits += format(x * 20, "016b") + format(y * 20, "016b")
        if n == 0:
            bits += "1"  # fill style 1
        for dx, dy in ((w * 20, 0), (0, h * 20), (-w * 20, 0), (0, -h * 20)):
            bits += "11" + format(15 - 2, "04b")  # straight edge, 15 bits per delta
            if dy == 0:
                bits += "0" + "0" + format(dx & 0x7FFF, "015b")
            else:
                bits += "0" + "1" + format(dy & 0x7FFF, "015b")
    bits += "000000"  # end of shape
    bits += "0" * (-len(bits) % 8)
    body += bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return tag(2, body)


def shape_rect(shape_id, width_px, height_px, rgb):
    """DefineShape: a filled rectangle from the corner."""
    return shape_rects(shape_id, [(0, 0, width_px, height_px)], rgb)


def place(char_id, depth, x=0, y=0, name=None):
    """PlaceObject2 of a character at (x, y) pixels, with an instance name if given."""
    flags = 0x02 | (0x04 if x or y else 0) | (0x20 if name else 0)
    body = bytes([flags]) + struct.pack("<HH", depth, char_id)
    if x or y:
        bits = "0" + "0" + "10000" + format(x * 20 & 0xFFFF, "016b") + format(y * 20 & 0xFFFF, "016b")
        bits += "0" * (-len(bits) % 8)
        body += bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    if name:
        body += name.encode() + b"\x00"
    return tag(26, body)


def sprite(sprite_id, char_id):
    """DefineSprite of one frame showing the character, so that script can reach it by name."""
    return tag(39, struct.pack("<HH", sprite_id, 1) + place(char_id, 1) + tag(1, b"") + tag(0, b""))


def movie(width, height, tags, fps=24):
    body = rect(width, height) + struct.pack("<HH", fps << 8, 1)
    body += tag(69, struct.pack("<I", 0x01))  # file attributes: network access
    body += tag(9, bytes((0xFF, 0xFB, 0xF2)))  # background
    body += b"".join(tags) + tag(1, b"") + tag(0, b"")
    return b"FWS" + bytes([8]) + struct.pack("<I", 8 + len(body)) + body


# ---------------------------------------------------------------- movies


def add_callback(code, name, params, body):
    """flash.external.ExternalInterface.addCallback(name, null, function)."""
    code.function(params, body).push(None, name, 3)
    code.get("flash").member("external").member("ExternalInterface")
    code.push("addCallback").op(CALL_METHOD).op(POP)


def loader():
    """The stage is the original player's default, 550 x 400: an exercise
    movie on level 1 shows at its own size from the stage's corner."""
    code = Code()
    # vxLoad(url): loadMovieNum(url, 1)
    load = Code().get("url").push("_level1").op(GET_URL2, b"\x00")
    add_callback(code, "vxLoad", ["url"], load)
    # vxStop(): _level1.stop()
    add_callback(code, "vxStop", [], Code().push(0).get("_level1").push("stop").op(CALL_METHOD).op(POP))
    # vxSet(name, value): _level1[name] = value
    add_callback(code, "vxSet", ["name", "value"],
                 Code().get("_level1").get("name").get("value").op(SET_MEMBER))
    # vxState(): the address of the movie on level 1 (until it is there,
    # that of an empty placeholder or undefined)
    add_callback(code, "vxState", [], Code().get("_level1").member("_url").op(RETURN))
    # vxGet(name): _level1[name]
    add_callback(code, "vxGet", ["name"], Code().get("_level1").get("name").op(GET_MEMBER).op(RETURN))
    code.op(STOP)
    return movie(550, 400, [tag(12, code.bytes())])


def task_protocol(on_load):
    """The start of an exercise movie's onEnterFrame: once READY is "1", the
    XML task named by FILEINPUT is loaded (on_load runs when it is there);
    once CHECK is "1" and the task is loaded, CHECK goes back to "0" and what
    the caller adds next reports, before the label "end" it must set."""
    tick = Code()
    # if (_root.READY == "1" && !_root.started) start loading the task
    tick.get("_root").member("READY").push("1").op(EQUALS2).op(NOT).branch(IF, "check")
    tick.get("_root").member("started").branch(IF, "check")
    tick.get("_root").push("started", True).op(SET_MEMBER)
    tick.get("_root").push("xml", 0, "XML").op(NEW_OBJECT).op(SET_MEMBER)
    tick.get("_root").member("xml").push("ignoreWhite", True).op(SET_MEMBER)
    tick.get("_root").member("xml").push("onLoad").function(["ok"], on_load).op(SET_MEMBER)
    tick.get("_root").member("FILEINPUT").push(1).get("_root").member("xml").push("load").op(CALL_METHOD).op(POP)
    # if (_root.CHECK == "1" && _root.loaded) report
    tick.label("check")
    tick.get("_root").member("CHECK").push("1").op(EQUALS2).op(NOT).branch(IF, "end")
    tick.get("_root").member("loaded").op(NOT).branch(IF, "end")
    tick.get("_root").push("CHECK", "0").op(SET_MEMBER)
    return tick


def test_movie():
    # xml.onLoad = function(ok) { _root.loaded = ok; }
    on_load = Code().get("_root").push("loaded").get("ok").op(SET_MEMBER)
    frame = Code()
    # _root.onEnterFrame = function() { ... }
    tick = task_protocol(on_load)
    # fscommand(command || "WRITERESULT", errors)
    tick.push("cmd")
    tick.get("_root").member("xml").member("firstChild").member("attributes").member("command")
    tick.op(0x3C)  # var cmd = ...
    tick.push("FSCommand:")
    tick.get("cmd").push(None).op(EQUALS2).op(NOT).branch(IF, "named")
    tick.push("WRITERESULT").branch(JUMP, "send")
    tick.label("named").get("cmd")
    tick.label("send").op(ADD2)
    tick.get("_root").member("xml").member("firstChild").member("attributes").member("errors")
    tick.op(GET_URL2, b"\x00")
    tick.label("end")
    frame.get("_root").push("onEnterFrame").function([], tick).op(SET_MEMBER)
    frame.op(STOP)
    return movie(550, 400, [shape_rect(1, 550, 400, (0x4A, 0x90, 0xD9)), place(1, 1),
                            shape_rect(2, 275, 200, (0xFF, 0xD0, 0x40)), place(2, 2),
                            tag(12, frame.bytes())])


# The segments of a digit 30 x 50 pixels: a top, b top right, c bottom
# right, d bottom, e bottom left, f top left, g middle.
SEGMENTS = {"a": (0, 0, 30, 6), "b": (24, 0, 6, 28), "c": (24, 22, 6, 28), "d": (0, 44, 30, 6),
            "e": (0, 22, 6, 28), "f": (0, 0, 6, 28), "g": (0, 22, 30, 6)}
DIGITS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgecd", 7: "abc", 8: "abcdefg", 9: "abcdfg"}

BLUE, CUBE, KEY, INK, MARK = (0x4A, 0x90, 0xD9), (0xFF, 0xD0, 0x40), (0xF2, 0xF6, 0xFF), (0x1A, 0x2A, 0x4A), (0xFF, 0x80, 0x20)
CUBES_Y, CUBE_SIZE, CUBE_STEP = 50, 44, 58         # the row of cubes
KEYS_X, KEYS_Y, KEY_W, KEY_H, KEY_STEP = 13, 180, 50, 70, 60  # the row of numbers


def count_movie():
    tags = [shape_rect(1, 550, 400, BLUE), place(1, 1),
            shape_rect(2, CUBE_SIZE, CUBE_SIZE, CUBE), sprite(3, 2),
            shape_rect(4, KEY_W + 8, KEY_H + 8, MARK), sprite(5, 4),
            shape_rect(6, KEY_W, KEY_H, KEY)]
    depth = 2
    # The cubes, hidden until the task says how many show.
    for i in range(1, 10):
        tags.append(place(3, depth, 20 + (i - 1) * CUBE_STEP, CUBES_Y, "o%d" % i))
        depth += 1
    # The mark behind the chosen number, hidden until the pupil chooses.
    tags.append(place(5, depth, KEYS_X - 4, KEYS_Y - 4, "mark"))
    depth += 1
    for k in range(1, 10):
        x = KEYS_X + (k - 1) * KEY_STEP
        tags.append(place(6, depth, x, KEYS_Y))
        digit = [SEGMENTS[c] for c in DIGITS[k]]
        tags.append(shape_rects(10 + k, digit, INK))
        tags.append(place(10 + k, depth + 1, x + 10, KEYS_Y + 10))
        depth += 2

    frame = Code()
    for i in range(1, 10):
        frame.get("_root").member("o%d" % i).push("_visible", False).op(SET_MEMBER)
    frame.get("_root").member("mark").push("_visible", False).op(SET_MEMBER)
    frame.get("_root").push("answer", 0).op(SET_MEMBER)

    # The task read: count := Number(<task count>), and that many cubes show.
    on_load = Code().get("_root").push("count")
    on_load.get("_root").member("xml").member("firstChild").member("attributes").member("count").op(TO_NUMBER)
    on_load.op(SET_MEMBER)
    for i in range(1, 10):
        on_load.get("_root").member("o%d" % i).push("_visible")
        on_load.get("_root").member("count").push(i).op(LESS2).op(NOT).op(SET_MEMBER)
    on_load.get("_root").push("loaded").get("ok").op(SET_MEMBER)

    # A press on the row of numbers chooses one: k = int((x - KEYS_X) / KEY_STEP) + 1.
    press = Code()
    press.push("y").get("_root").member("_ymouse").op(DEFINE_LOCAL)
    press.get("y").push(KEYS_Y).op(LESS2).branch(IF, "out")
    press.push(KEYS_Y + KEY_H).get("y").op(LESS2).branch(IF, "out")
    press.push("k").get("_root").member("_xmouse").push(KEYS_X).op(SUBTRACT).push(KEY_STEP).op(DIVIDE)
    press.op(TO_INTEGER).push(1).op(ADD2).op(DEFINE_LOCAL)
    press.get("k").push(1).op(LESS2).branch(IF, "out")
    press.push(9).get("k").op(LESS2).branch(IF, "out")
    press.get("_root").push("answer").get("k").op(SET_MEMBER)
    press.get("_root").member("mark").push("_x").get("k").push(1).op(SUBTRACT).push(KEY_STEP).op(MULTIPLY)
    press.push(KEYS_X - 4).op(ADD2).op(SET_MEMBER)
    press.get("_root").member("mark").push("_visible", True).op(SET_MEMBER)
    press.label("out")
    frame.get("_root").push("onMouseDown").function([], press).op(SET_MEMBER)

    tick = task_protocol(on_load)
    # report: 0 errors for the right number, else 1
    tick.push("FSCommand:WRITERESULT")
    tick.get("_root").member("answer").get("_root").member("count").op(EQUALS2).branch(IF, "right")
    tick.push("1").branch(JUMP, "send")
    tick.label("right").push("0")
    tick.label("send").op(GET_URL2, b"\x00")
    tick.label("end")
    frame.get("_root").push("onEnterFrame").function([], tick).op(SET_MEMBER)
    frame.op(STOP)
    tags.append(tag(12, frame.bytes()))
    return movie(550, 400, tags)


MOVIES = {"loader": loader, "test": test_movie, "count": count_movie}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in MOVIES:
        sys.exit(__doc__)
    data = MOVIES[sys.argv[1]]()
    with open(sys.argv[2], "wb") as f:
        f.write(data)
