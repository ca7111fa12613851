#pragma once
// The game's meshes, each in the frame and at the scale the game draws it:
// - world objects stand on the ground at their origin, z up, one unit a world unit
//   (a grid cell is 128): the hulks (a rover stops 122 units from a hulk's centre and
//   its robot hovers 20 units over it), the monolith, the saucers; the bonus item floats
//   with its centre at its origin;
// - the loot robot and the module it carries face +z with +y up, as the robot's frame
//   is built looking along its flight;
// - the ship scene's parts in the ship's frame, z up, the camera at (0, 10, 0) looking
//   down -y.
#include "MeshBuilder.h"

CMesh BuildRotofoil();
CMesh BuildCrawler();   // "Hulk.2"
CMesh BuildLander();    // "Hulk.3"
CMesh BuildHauler();    // "Hulk.4"
CMesh BuildWalker();    // "Hulk.5"
CMesh BuildDefender();
CMesh BuildBase();

CMesh BuildLootBot();
CMesh BuildModule();
CMesh BuildBonus();
CMesh BuildMonolith();
CMesh BuildSaucerDisc();  // "Saucer.1"
CMesh BuildSaucerTrident(); // "Saucer.2"

CMesh BuildShipInterior();
CMesh BuildCounter();
CMesh BuildComputer();
CMesh BuildPanel();
CMesh BuildPlanet();

CMesh BuildDroidBody();
CMesh BuildDroidArm();
CMesh BuildDroidFinger();
