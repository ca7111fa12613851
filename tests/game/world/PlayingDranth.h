#pragma once
// A game in progress for the combat tests: the fake host, Dranth 5 current with the rover
// in its list, and box meshes for every object that takes its bounds from a mesh asset.
// Objects are placed with Add, which hands them to the Dranth's list.
#include "CombatMeshes.h"
#include "Dranth.h"
#include "GameData.h"
#include "Rover.h"
#include "graphics/GeometryExpect.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

class PlayingDranth : public ::testing::Test {
protected:
    explicit PlayingDranth(u32 number = 5) {
        AddCombatMeshes(host);
        game.rover = rover = new CRover;
        dranth = &game.Dranth(number);
        dranth->number = number;
        game.currentDranth = dranth;
        game.currentDranthNumber = number;
        dranth->rover = rover;
        dranth->objects.push_back(rover);
        rover->Set(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 0, 1));
        rover->previousPosition = CVector3(0, 0, 0);
        game.messageCallback.Bind<PlayingDranth, &PlayingDranth::Message>(this);
    }

    // The message line's texts so far.
    void Message(const std::string& text) { messages.push_back(text); }
    // The names of the sounds played once so far, in order; forgets them when clear is set.
    std::vector<std::string> Sounds(bool clear = false) {
        std::vector<std::string> names;
        for (const SoundCall& call : host.sound.calls) {
            if (call.operation != "PlayAtVolume" && call.operation != "Play") continue;
            for (const auto& entry : host.soundHandles)
                if (static_cast<s64>(entry.second) == call.sound) names.push_back(entry.first);
        }
        if (clear) host.sound.calls.clear();
        return names;
    }

    // Places object at position in the world's own frame (its forward +z, its up +y, so
    // that its mesh lies in the world as it lies in the asset) and hands it to the Dranth.
    template <class T>
    T* Add(T* object, const CVector3& position = CVector3()) {
        object->Set(position, position + CVector3(0, 0, 1), CVector3(0, 1, 0));
        object->previousPosition = position;
        dranth->objects.push_back(object);
        return object;
    }

    // The objects of a kind in the Dranth's list.
    std::vector<CGameObject*> OfKind(u32 kind) const {
        std::vector<CGameObject*> found;
        for (CGameObject* object : dranth->objects)
            if (object->kind == kind) found.push_back(object);
        return found;
    }

    FakeWorldHost host;
    std::vector<std::string> messages;
    CGameData& game = host.game;
    CRover* rover = nullptr;
    CDranth* dranth = nullptr;
};

inline CVector3 PositionOf(const CGameObject* object) { return PositionOf(*object); }
