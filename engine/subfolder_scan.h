#pragma once

// Searches every file in searchState.searchFolder and in all folders below it, depth first.
void RunSubfolderScan();
