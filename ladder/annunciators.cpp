#include "annunciators.h"

namespace ladder {

bool watchesAnnunciators(const DeviceUse& use)
{
    return use.usesBit("M8049") && (use.usesBit("M8048") || use.usesWord('D', 8049));
}

std::string annunciatorWatch(const DeviceMap& map)
{
    std::string body = "void plc_annunciators(void)\n{\n    int lowest = 0;\n    if (plc_M8049) {\n        ";
    for (int i = 900; i <= 999; ++i) {
        const std::string name = Device{'S', i}.name();
        if (map.use.usesBit(name))
            body += "if (" + map.bits.testInC("plc_" + name) + ") lowest = " + std::to_string(i) + "; else ";
    }
    body += ";\n#ifdef PLC_D8049\n        PLC_D8049 = lowest;\n#endif\n    }\n";
    if (map.use.usesBit("M8048")) body += "    plc_M8048 = lowest != 0;\n";
    return body + "}\n";
}

}  // namespace ladder
