#pragma once

// Searches every file in searchState.scannedFolder and in all folders below it, depth first.
void RunSubfolderScan();
