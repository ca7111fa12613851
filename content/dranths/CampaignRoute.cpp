#include "CampaignRoute.h"

#include "DranthDesign.h"
#include "DranthLayout.h"
#include "DranthRoute.h"
#include "content/ContentSet.h"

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

// The hulk of the type in the campaign Dranth with the shortest drive to it, not counting
// the Dranth given as excluded.
Visit Nearest(const std::string& type, int excluded) {
    Visit best;
    for (int number = 1; number <= 20; ++number) {
        if (number == excluded) continue;
        const DranthDesign design = DesignDranth(number);
        for (const HulkDesign& hulk : design.hulks) {
            if (hulk.type != type) continue;
            DranthRoute route = PlanDranthRoute(LayoutDranth(design).Lines(), hulk.digit);
            if (route.found && (best.number == 0 || Length(route) < Length(best.route))) best = {number, hulk, route};
        }
    }
    return best;
}

} // namespace

std::vector<CampaignVisit> PlanClassicCampaign() {
    const Visit base = Nearest("Base", 0);
    // The bomb comes from another Dranth: looted there, it is installed and switched on
    // before the rover enters the Base's Dranth, which the robot then leaves from.
    const Visit bomb = Nearest("Bomb", base.number);
    std::vector<CampaignVisit> visits;
    for (const Visit* visit : {&bomb, &base})
        if (visit->number) visits.push_back({visit->number, visit->hulk.digit, visit->hulk.type, visit->route});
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
        "# cockpit offers to loot it.\n";
    char line[96];
    for (const CampaignVisit& visit : visits) {
        std::snprintf(line, sizeof line, "dranth %d hulk %c %s\n", visit.number, visit.hulk, visit.type.c_str());
        text += line + RouteSteps(visit.route);
    }
    ContentSet fixtures(folder);
    return fixtures.WriteFile("data\\campaign-route.txt", std::vector<unsigned char>(text.begin(), text.end()));
}
