// The runtime of the component model: BSTR and VARIANT functions and the
// identifiers, with C linkage, for the control library and its containers.
#include "control/abi/VexloCom.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "control/abi/ControlClassId.h"

namespace {

// Reads a GUID's text, 8-4-4-4-12 hex digits with or without braces; false
// when the text is not one. Also at compile time, for our own identifiers.
constexpr bool ReadGuid(const char* p, GUID& out) {
  // An opening brace makes the closing one compulsory; without it, a closing brace fails the end
  // check.
  const bool braces = *p == '{';
  if (braces) ++p;
  constexpr int kGroups[5] = {8, 4, 4, 4, 12};
  // Bytes are gathered here first, so a malformed text leaves out as it was.
  unsigned char bytes[16] = {};
  int nb = 0;
  for (int g = 0; g < 5; ++g) {
    if (g > 0 && *p++ != '-') return false;
    for (int i = 0; i < kGroups[g]; i += 2) {
      int v = 0;
      for (int k = 0; k < 2; ++k) {
        const char c = *p;
        // The terminating zero is not stepped over: it fails the digit test below, so a short text
        // is never read past its end.
        if (c) ++p;
        const int d = c >= '0' && c <= '9' ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + d;
      }
      bytes[nb++] = static_cast<unsigned char>(v);
    }
  }
  if (braces && *p++ != '}') return false;
  if (*p) return false;
  // Shifts give the same numbers on any byte order: 3F 6A 8C 21 becomes 0x3F6A8C21. The last eight
  // bytes keep the order of the text.
  out.Data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
  out.Data2 = uint16_t(bytes[4] << 8 | bytes[5]);
  out.Data3 = uint16_t(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) out.Data4[i] = bytes[8 + i];
  return true;
}

constexpr GUID GuidOf(const char* text) {
  GUID g{};
  if (!ReadGuid(text, g)) throw "not a GUID";  // stops the build
  return g;
}

// Being constexpr, this makes the compiler run ReadGuid, so the throw in GuidOf becomes a build
// error.
constexpr GUID kVexloXGuid = GuidOf(vx::kVexloXClassId);

}  // namespace

extern "C" {

// These constants have external linkage only because the header declares them extern first; a
// plain namespace-scope const would be local to this source.
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ITypeInfo = {0x00020401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceObject = {0x00000113, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleWindow = {0x00000114, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IProvideClassInfo = {0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IFontDisp = {0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

// Ours. The class identifier is read from its one text, kVexloXClassId (ControlClassId.h).
const CLSID CLSID_VexloX = kVexloXGuid;
const IID IID_IVexloX = {0xF4750550, 0xB435, 0x4C5B, {0xBC, 0x75, 0xFE, 0x52, 0xD9, 0x39, 0xD4, 0xE5}};
const IID DIID_IVexloXEvents = {0x954C9FB8, 0x1C1D, 0x4C82, {0xB7, 0x32, 0x92, 0x8E, 0x6B, 0x71, 0x1E, 0xCB}};
const IID IID_IVexloXHost = {0x6D2E9B47, 0x0C3A, 0x4E8F, {0x9A, 0x51, 0x27, 0xB4, 0xC8, 0x3E, 0x5D, 0x16}};
const GUID LIBID_VexloXControl1 = {0xC4A069EF, 0xCC10, 0x474F, {0x8B, 0xD9, 0xCD, 0x68, 0xE7, 0x1B, 0xBC, 0x95}};

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // Four bytes of length, the characters, a terminating zero.
  auto* block = static_cast<char*>(std::malloc(4 + (size_t(length) + 1) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  // The prefix counts bytes and leaves out the terminator: three characters store 6 in a block of
  // 4 + 8 = 12 bytes.
  uint32_t bytes = length * uint32_t(sizeof(OLECHAR));
  std::memcpy(block, &bytes, 4);
  auto* chars = reinterpret_cast<OLECHAR*>(block + 4);
  // A null text gives a zero-filled string of that length for the caller to fill in.
  if (text)
    std::memcpy(chars, text, bytes);
  else
    std::memset(chars, 0, bytes);
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
  // Null stays null, while an empty text gets a real block of length 0.
  if (!text) return nullptr;
  UINT n = 0;
  while (text[n]) ++n;
  return SysAllocStringLen(text, n);
}

void SysFreeString(BSTR text) {
  // The block starts four bytes before the characters, and free needs that address.
  if (text) std::free(reinterpret_cast<char*>(text) - 4);
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<char*>(text) - 4, 4);
  return bytes;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

void VariantInit(VARIANT* v) {
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // By-reference types match no case (VT_BYREF with VT_BSTR is 0x4008), so what they point to is
  // left to its owner.
  switch (v->vt) {
    case VT_BSTR: SysFreeString(v->bstrVal); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (v->punkVal) v->punkVal->Release();
      break;
    default: break;
  }
  // Back to VT_EMPTY, so a second clear frees nothing twice.
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  // Must come before the clear, which would otherwise destroy the source too.
  if (dest == src) return S_OK;
  // This frees what dest holds, so dest must already be initialised; TVariant's copy constructor
  // calls VariantInit first for that reason.
  VariantClear(dest);
  *dest = *src;
  // After the plain copy both variants point to one string, so dest gets its own; otherwise both
  // would free it.
  if (src->vt == VT_BSTR && src->bstrVal) {
    dest->bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
    if (!dest->bstrVal) {
      // The old value is already gone, so on failure dest ends up empty.
      VariantInit(dest);
      return E_OUTOFMEMORY;
    }
  } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
    // Objects are shared, not duplicated: the extra reference pays for the Release in dest's later
    // VariantClear.
    src->punkVal->AddRef();
  }
  return S_OK;
}

int GuidFromString(const char* text, GUID* out) {
  if (!text || !out) return 0;
  return ReadGuid(text, *out) ? 1 : 0;
}

void GuidToString(const GUID* g, char out[39]) {
  // The fourth group is the first two bytes of Data4, matching ReadGuid, so the text reads back to
  // the same GUID.
  std::snprintf(out, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g->Data1),
                unsigned(g->Data2), unsigned(g->Data3), g->Data4[0], g->Data4[1], g->Data4[2], g->Data4[3],
                g->Data4[4], g->Data4[5], g->Data4[6], g->Data4[7]);
}

}  // extern "C"
