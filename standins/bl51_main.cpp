#include "command_line.h"
#include "link_step.h"

int main(int argc, char** argv) { return standin::Link(standin::ToolArgumentText(argc, argv)); }
