#include "ui/start_program.h"

int main() { StartProgram(); }
