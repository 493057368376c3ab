#pragma once

// Asks the system to show this process cloud files as the placeholders they are. Windows 10 1803
// and later disguise them as ordinary files to programs that have not asked: their listing then
// lacks the attributes that say a file is only in the cloud, and a search would download it.
// Returns whether the system took the request; elsewhere there is nothing to ask.
bool ExposeCloudPlaceholders();
