#include "App/CheckpointSlot.h"

CheckpointSlot* CheckpointSlot::instance = nullptr;

CheckpointSlot* CheckpointSlot::Get() { return instance; }

void CheckpointSlot::Create()
{
    if (!instance) instance = new CheckpointSlot();
}

void CheckpointSlot::Destroy()
{
    delete instance;
    instance = nullptr;
}
