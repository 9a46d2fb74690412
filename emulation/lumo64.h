/* Public interface of liblumo64.so: exports, callback signatures and host data structures. */
#ifndef LUMO64_H
#define LUMO64_H

#define LUMO_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Diagnostics: runs a script on a fresh isolate of the library's engine and writes the
   result (or the exception text) as UTF-8 into out, cut to outSize - 1 bytes.
   Returns 0 on success, -1 on a null argument, -14 when the script threw. */
LUMO_EXPORT int LumoDiagRunScript(const char* source, char* out, int outSize);

/* Patch level of the engine this library was built against. */
LUMO_EXPORT int LumoDiagEnginePatchLevel(void);

#ifdef __cplusplus
}
#endif

#endif /* LUMO64_H */
