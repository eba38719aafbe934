#include "command_line.h"
#include "compile_step.h"

int main(int argc, char** argv) { return standin::CompileC(standin::ToolArgumentText(argc, argv)); }
