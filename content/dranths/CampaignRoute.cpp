/*
 * Plans two drives through the Dranth that holds the alien Base and writes them as text steps.
 * Designs and maps are worked out again from the Dranth number rather than read from files; their
 * random numbers are seeded from that number, so the same number gives the same map again.
 * PlanClassicCampaign returns both visits or none, and WriteCampaignRoute refuses anything but
 * two.
 */
#include "CampaignRoute.h"

#include "DranthDesign.h"
#include "DranthLayout.h"
#include "DranthRoute.h"
#include "content/ContentSet.h"
#include "game/world/Module.h"

#include <cstdio>

namespace {

float Length(const DranthRoute& route) {
    float length = 0;
    for (const RouteLeg& leg : route.legs) length += leg.distance;
    return length;
}

struct Visit {
    int number = 0;
    HulkDesign hulk;
    DranthRoute route;
};

// The hulk of the type in the campaign Dranth with the shortest drive to it.
Visit Nearest(u32 type) {
    Visit best;
    for (int number = 1; number <= 20; ++number) {
        const DranthDesign design = DesignDranth(number);
        for (const HulkDesign& hulk : design.hulks) {
            if (hulk.type != type) continue;
            DranthRoute route = PlanDranthRoute(LayoutDranth(design).Lines(), hulk.digit);
            // best starts with number 0 and an empty route, whose length 0 no drive could beat, so
            // the first drive found is taken without comparing. On equal lengths the one found
            // earlier stays.
            if (route.found && (best.number == 0 || Length(route) < Length(best.route))) best = {number, hulk, route};
        }
    }
    return best;
}

} // namespace

std::vector<CampaignVisit> PlanClassicCampaign() {
    std::vector<CampaignVisit> visits;
    // The Base is featured at level 20 and missing from the random pool, so among the campaign
    // Dranths only number 20 can be the answer.
    const Visit base = Nearest(kModuleBase);
    if (!base.number) return visits;
    // The Base's own Dranth holds a Bomb near the start: looted, installed and switched on
    // there, then the rover drives on from it to the Base, which the robot then leaves from.
    const DranthDesign design = DesignDranth(base.number);
    const std::vector<std::string> lines = LayoutDranth(design).Lines();
    for (const HulkDesign& hulk : design.hulks) {
        if (hulk.type != kModuleBomb) continue;
        const DranthRoute toBomb = PlanDranthRoute(lines, hulk.digit);
        if (!toBomb.found) continue;
        // RouteStop fills x and y with the place where the first drive ends; the second is planned
        // from there, not from the rover's start on the map.
        float x = 0, y = 0;
        RouteStop(lines, toBomb, x, y);
        const DranthRoute toBase = PlanDranthRouteFrom(lines, base.hulk.digit, x, y);
        // Nothing is added until both drives exist, so a Bomb without a way on to the Base is
        // passed over for the next one.
        if (!toBase.found) continue;
        visits.push_back({base.number, hulk.digit, hulk.type, toBomb});
        visits.push_back({base.number, base.hulk.digit, base.hulk.type, toBase});
        break;
    }
    return visits;
}

bool WriteCampaignRoute(const std::string& folder) {
    const std::vector<CampaignVisit> visits = PlanClassicCampaign();
    if (visits.size() != 2) {
        std::fprintf(stderr, "content: no drive to a Bomb and the alien Base\n");
        return false;
    }
    std::string text =
        "# The Classic campaign for a scripted player. For each Dranth in the order to play them: the\n"
        "# hulk to loot, then from the rover's start (heading -90) the absolute headings to turn to\n"
        "# and the distances to drive in world units; the last step drives at the hulk until the\n"
        "# cockpit offers to loot it. A second visit to the same Dranth starts where the first\n"
        "# one's hulk stopped the rover, facing that hulk.\n";
    char line[96];
    for (const CampaignVisit& visit : visits) {
        std::snprintf(line, sizeof line, "dranth %d hulk %c %s\n", visit.number, visit.hulk, ModuleTypeName(visit.type));
        text += line + RouteSteps(visit.route);
    }
    ContentSet fixtures(folder);
    return fixtures.WriteFile("data\\campaign-route.txt", std::vector<unsigned char>(text.begin(), text.end()));
}
