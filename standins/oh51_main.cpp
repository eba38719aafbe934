#include "command_line.h"
#include "hex_step.h"

int main(int argc, char** argv) { return standin::ConvertToHex(standin::ToolArgumentText(argc, argv)); }
