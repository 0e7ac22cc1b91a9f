#!/usr/bin/env python3
"""Writes the two small movies the animation exercises need, from source.

  swfgen.py loader OUT.swf   the loader movie: the player hosts an exercise
                             movie inside it (on level 1) and reaches it
                             through the loader's external-interface calls
  swfgen.py test OUT.swf     our own exercise movie for tests and the sample
                             course: it waits for READY, loads the XML task
                             named by FILEINPUT and on CHECK reports
                             fscommand(COMMAND, ERRORS), both taken from the
                             task's root element (<task errors="3"/>,
                             command defaults to WRITERESULT)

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


def shape_rect(shape_id, width_px, height_px, rgb):
    """DefineShape: a filled rectangle without lines."""
    w, h = width_px * 20, height_px * 20
    body = struct.pack("<H", shape_id) + rect(width_px, height_px)
    body += b"\x01\x00" + bytes(rgb)  # one solid fill
    body += b"\x00"  # no line styles
    body += b"\x11"  # 1 fill bit, 1 line bit
    # Shape records, bit packed: a move to 0,0 with fill 1, four straight edges, end.
    bits = "0" + "00011" + "10000"  # style change: fill style 0 and a move, 16-bit move fields
    bits += format(0, "016b") * 2
    bits += "1"  # fill style 1
    for dx, dy in ((w, 0), (0, h), (-w, 0), (0, -h)):
        bits += "11" + format(15 - 2, "04b")  # straight edge, 15 bits per delta
        if dy == 0:
            bits += "0" + "0" + format(dx & 0x7FFF, "015b")
        else:
            bits += "0" + "1" + format(dy & 0x7FFF, "015b")
    bits += "000000"  # end of shape
    bits += "0" * (-len(bits) % 8)
    body += bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return tag(2, body)


def place(char_id, depth):
    return tag(26, bytes([0x02]) + struct.pack("<HH", depth, char_id))  # PlaceObject2 with a character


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


def test_movie():
    # xml.onLoad = function(ok) { _root.loaded = ok; }
    on_load = Code().get("_root").push("loaded").get("ok").op(SET_MEMBER)
    frame = Code()
    # _root.onEnterFrame = function() { ... }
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


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("loader", "test"):
        sys.exit(__doc__)
    data = loader() if sys.argv[1] == "loader" else test_movie()
    with open(sys.argv[2], "wb") as f:
        f.write(data)
