/* For containers written in C: the library registered for a class,
 * HKEY_CLASSES_ROOT\CLSID\{class}\InprocServer32 (the registry that
 * VEXLO_REGISTRY names, as for every Vexlo program). */
#ifndef VEXLO_CONTROL_HOST_SERVERPATH_H
#define VEXLO_CONTROL_HOST_SERVERPATH_H

#include "control/abi/VexloCom.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the path (UTF-8, with a terminating zero) into out and returns its
 * length; 0 when the class is not registered; the length needed (>= size)
 * when out is too small, with nothing written. */
size_t VxRegisteredServer(const CLSID* clsid, char* out, size_t size);

#ifdef __cplusplus
}
#endif

#endif
