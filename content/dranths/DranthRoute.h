#pragma once
// A drive through a Dranth's canyons from the rover's start to looting range of one hulk,
// planned on the map alone, for a scripted player to follow: turn to an absolute heading,
// drive a distance, and so on, then drive at the hulk until the cockpit offers to loot it.
// The map is read as the game builds its ground: a "#" raises its grid point far above
// what the rover can climb, and a hulk blocks a circle of about one cell round its cell
// centre; the legs keep well clear of both, so small errors in turning and distance do
// not run the rover into rock.
#include "game/world/WorldTypes.h"

#include <string>
#include <vector>

struct RouteLeg {
    float heading = 0; // degrees, the rover's convention: direction (cos h, sin h) in world x, y
    float distance = 0; // world units
    // What the cockpit's hulk radar shows at the end of the leg: the nearest hulk and how
    // far the rover would turn right to face it, in degrees; no hulk (0) when another
    // stands almost as near, so that the radar may show either.
    char radarHulk = 0;
    float radarTurn = 0;
    // A leg that ends at a hulk's centre on the way, not the one to loot: the rover drives
    // at it until the cockpit offers to loot it, which fixes where it stands (kBeaconStop
    // before the centre, facing it), and leaves it standing.
    char beacon = 0;
};

// How far before a beacon's centre the rover stands when the cockpit offers to loot it.
const float kBeaconStop = 1.3f * kDranthCellSize;

struct DranthRoute {
    char hulk = 0;
    std::vector<RouteLeg> legs; // all but the last end on a waypoint
    // The last leg points at the hulk's centre: the rover drives it until it is in looting
    // range, which it reaches before the hulk stops it.
    bool found = false;
};

// Clearance of a world point in cells: its distance to the nearest raised grid point or
// blocking hulk centre, at most 4.
float RouteClearance(const std::vector<std::string>& lines, char hulk, float x, float y);

// Plans from the cell marked "T" to the hulk marked with the digit; found is false when
// no drive with enough clearance exists.
DranthRoute PlanDranthRoute(const std::vector<std::string>& lines, char hulk);

// The same from a point in world units instead of the start, never by a beacon.
DranthRoute PlanDranthRouteFrom(const std::vector<std::string>& lines, char hulk, float x, float y);

// Where the rover stands, in world units, once the route's last leg brings it in looting
// range of its hulk: kBeaconStop before the hulk's centre, facing it.
void RouteStop(const std::vector<std::string>& lines, const DranthRoute& route, float& x, float& y);

// The route as the journey reads it: "face DEGREES", "drive UNITS", after a drive
// "radar DIGIT DEGREES" when the radar's hulk is certain, "beacon DIGIT UNITS" for a leg
// to a beacon, and, last, "approach UNITS", one a line. A long drive goes by the hulk
// nearest to its end as a beacon, so that small errors of the way there do not add up.
std::string RouteSteps(const DranthRoute& route);
