#ifndef ZOV_STARTUP_APAGAR_WINDOWS_H_
#define ZOV_STARTUP_APAGAR_WINDOWS_H_

class Programa;

// The plain shutdown request, for systems outside the family that
// FrmApagar::ShutDownNT serves (none here: IsWinNT is always true). Asks
// the system services to power off, not forced. True when the request was
// passed on; otherwise it is only recorded. Never raises.
bool ApagarWindows(Programa& p);

#endif  // ZOV_STARTUP_APAGAR_WINDOWS_H_
