// Pieces of furniture, in world units. Each stands on the floor at its placement, its back
// towards local -z (yaw 0: back to the south, front to +z; yaw 90: front to +x). Each adds its
// look to `visible` and, when `collision` is given, one box that stops a body from the floor
// to above its head height, so every piece blocks at heights 2 to 8.
#pragma once
#include "MeshBuilder.h"

namespace assetgen::pieces {

struct Placement {
    float x = 0.0f;
    float z = 0.0f;
    float yawDegrees = 0.0f;
};

void Desk(MeshBuilder& visible, MeshBuilder* collision, Placement at);
// A standing photograph in its frame, on a surface `height` above the floor.
void PhotoFrame(MeshBuilder& visible, Placement at, float height);
void Wardrobe(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void Bookshelf(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void BedsideTable(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void Sofa(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void Armchair(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void Cabinet(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void Sideboard(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void Clock(MeshBuilder& visible, MeshBuilder* collision, Placement at);
void Crates(MeshBuilder& visible, MeshBuilder* collision, Placement at);
// Low things that do not stop anyone: a rug, books dropped on the floor.
void Rug(MeshBuilder& visible, Placement at, float width, float depth);
void FallenBooks(MeshBuilder& visible, Placement at);

// The bed, chair and table models, centred on their origin (the bed long along z, its head
// at +z; the table long along x).
void Bed(MeshBuilder& visible);
void Chair(MeshBuilder& visible);
void Table(MeshBuilder& visible);

} // namespace assetgen::pieces
