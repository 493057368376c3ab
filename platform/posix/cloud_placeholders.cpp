#include "platform/cloud_placeholders.h"

// No POSIX file system disguises a file that is only in the cloud.
bool ExposeCloudPlaceholders() { return false; }
