#include "platform/process_privilege.h"

// POSIX has neither token privileges nor priority classes. A real-time scheduling class would
// need privileges an ordinary user lacks, and busy search threads could starve the desktop.
int32_t EnableDebugPrivilege() { return 0; }

void SetProcessPriority(int32_t) {}
