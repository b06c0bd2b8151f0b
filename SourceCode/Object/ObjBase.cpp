/*
 * Gives world objects their shared defaults: hits are ignored, the model is drawn as it stands,
 * and collision shapes follow the position.
 */
#include "Object/ObjBase.h"
#include "kit/Collision.h"
#include "kit/Model.h"

ObjBase::ObjBase(ObjTag tag) : tag(tag) {}

void ObjBase::OnHit(ObjBase&) {}

void ObjBase::DrawModel()
{
    kit::DrawModel(model);
}

void ObjBase::UpdateCollision()
{
    segment.top = position + segment.topOffset;
    segment.bottom = position + segment.bottomOffset;
    sphere.center = position + sphere.centerOffset;
    // Without a collision model, only the segment and sphere above are refreshed.
    if (collisionModel == -1) return;
    kit::SetModelPosition(collisionModel, position);
    // Queries see the new placement only after the rebuild.
    kit::BuildCollision(collisionModel, 32, 8, 32);
}
