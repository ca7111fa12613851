/*
 * Frees a Dranth's objects on request only, because copies of a Dranth share the pointers.
 */
#include "Dranth.h"
#include "GameObject.h"

CDranth::CDranth() = default;

CDranth::~CDranth() = default;

void CDranth::ClearObjects() {
    for (CGameObject* object : objects)
        if (object->kind != kKindRover) delete object;
    objects.clear();
    rover = nullptr;
}
