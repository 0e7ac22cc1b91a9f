/* For containers written in C: the library registered for a class,
 * HKEY_CLASSES_ROOT\CLSID\{class}\InprocServer32 (the registry that
 * VEXLO_REGISTRY names, as for every Vexlo program). */
#ifndef VEXLO_CONTROL_HOST_SERVERPATH_H
#define VEXLO_CONTROL_HOST_SERVERPATH_H

#include "control/abi/VexloCom.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the path (UTF-8, with a terminating zero) into out and its length
 * into *length: S_OK; REGDB_E_CLASSNOTREG when the class is not registered;
 * E_NOT_SUFFICIENT_BUFFER when out is too small (nothing written, *length is
 * the length needed); another failing code when the registry cannot be read. */
HRESULT VxRegisteredServer(const CLSID* clsid, char* out, size_t size, size_t* length);

#ifdef __cplusplus
}
#endif

#endif
