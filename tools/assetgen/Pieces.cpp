/*
 * Models furniture from boxes, cylinders and picture panels, in a local frame with the floor at y
 * = 0 and doors and drawers facing +z. Each function opens a Piece, which sets the placement on
 * the mesh builders for as long as it lives, so the dimensions below are all local. Detail goes to
 * the visible builder, and where a function accepts a collision builder, it receives one simple
 * block around the piece. Pieces on the same builder must follow one another, not nest, because
 * ending one resets the transform.
 */
#include "Pieces.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen::pieces {

namespace {

// Head height of a body: collision boxes reach above it, so their tops are never touched.
constexpr float kSolidTop = 9.0f;

// Places one piece: every box added through it is turned and moved into the room.
class Piece {
public:
    // The rotation applies first and the move second, so a piece turns about its own origin. With
    // yaw 90, local +z becomes world +x: the point (0, 0, 4) of a piece at x 50, z 20 lands at x
    // 54, z 20. A null collision builder means the piece is only visible.
    Piece(MeshBuilder& visible, MeshBuilder* collision, Placement at, float height = 0.0f)
        : visible_(visible), collision_(collision) {
        base_ = glm::translate(glm::mat4(1.0f), glm::vec3(at.x, height, at.z)) *
                glm::rotate(glm::mat4(1.0f), glm::radians(at.yawDegrees), glm::vec3(0, 1, 0));
        visible_.SetTransform(base_);
        if (collision_) collision_->SetTransform(base_);
    }
    // Resets to identity, not to whatever transform was set before this piece.
    ~Piece() {
        visible_.ResetTransform();
        if (collision_) collision_->ResetTransform();
    }
    // A copy would reset the shared builders when it died, while the original was still adding
    // parts.
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    void Box(Surface surface, glm::vec3 lo, glm::vec3 hi, float tile = 8.0f) {
        visible_.AddBox(surface, lo, hi, tile);
    }
    // Only the top is raised: the desk's 7.6 becomes 9, while the wardrobe's 26 stays. The block
    // follows the placement but never a Tilt.
    void Solid(glm::vec3 lo, glm::vec3 hi) {
        if (collision_)
            collision_->AddBox(Surface::Collision, lo, glm::vec3(hi.x, std::max(hi.y, kSolidTop), hi.z),
                               10.0f);
    }
    // A further turn for the parts added next, about the piece's own origin.
    void Tilt(const glm::mat4& local) { visible_.SetTransform(base_ * local); }
    // Gives access to panels and cylinders, which also follow the current placement and tilt.
    MeshBuilder& Visible() { return visible_; }

private:
    MeshBuilder& visible_;
    MeshBuilder* collision_;
    // Kept so that every Tilt starts from the placement; successive tilts replace each other and
    // do not add up.
    glm::mat4 base_{1.0f};
};

// x and y are the knob's centre, but z is the surface it sits on, from which it sticks out 0.35.
void Knob(Piece& piece, float x, float y, float z) {
    piece.Box(Surface::Brass, {x - 0.25f, y - 0.25f, z}, {x + 0.25f, y + 0.25f, z + 0.35f}, 2.0f);
}

} // namespace

void Desk(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::DarkWood, {-10, 7, -4}, {10, 7.6f, 4});
    // The loops give each leg's lower corner, hence the uneven numbers: with a width of 0.8 the
    // legs span -9.8 to -9 and 9 to 9.8.
    for (float x : {-9.8f, 9.0f})
        for (float z : {-3.8f, 3.0f}) p.Box(Surface::DarkWood, {x, 0, z}, {x + 0.8f, 7, z + 0.8f});
    p.Box(Surface::DarkWood, {3, 3.5f, -3.8f}, {9.6f, 7, 3.8f});
    // Each front is 1.4 high, so they cover 3.8 to 5.2 and 5.4 to 6.8 with a 0.2 gap. The knob
    // sits at half the height and at 6.3, the middle of 3.4 to 9.2.
    for (float y : {3.8f, 5.4f}) {
        p.Box(Surface::DoorWood, {3.4f, y, 3.8f}, {9.2f, y + 1.4f, 4.0f});
        Knob(p, 6.3f, y + 0.7f, 4.0f);
    }
    p.Box(Surface::Paper, {-6, 7.6f, -1}, {-1.5f, 7.7f, 2.5f}, 4.0f);
    // The two books stack exactly: 7.6 is the desk top, and 8.4 ends the first book and starts the
    // second.
    p.Box(Surface::Velvet, {-9, 7.6f, -3}, {-6.5f, 8.4f, 0.5f});
    p.Box(Surface::Blanket, {-8.8f, 8.4f, -2.8f}, {-6.8f, 9.0f, 0.2f});
    // The block reaches the floor across the whole footprint, so the space between the legs is
    // closed too.
    p.Solid({-10, 0, -4}, {10, 7.6f, 4});
}

// `height` lifts the frame onto whatever it stands on. It takes no collision builder, so it blocks
// nobody.
void PhotoFrame(MeshBuilder& visible, Placement at, float height) {
    Piece p(visible, nullptr, at, height);
    // Leans back a little on its stand.
    p.Tilt(glm::rotate(glm::mat4(1.0f), glm::radians(-12.0f), glm::vec3(1, 0, 0)));
    p.Box(Surface::FrameWood, {-1.9f, 0, -0.15f}, {1.9f, 4.8f, 0.15f}, 4.0f);
    // The picture floats 0.01 in front of the wood, since two surfaces at the same depth would
    // flicker. Its 3.2 by 4 leaves a border of 0.3 at the sides and 0.4 above and below.
    p.Visible().AddPanel(Surface::Portrait, {0, 2.4f, 0.16f}, {0, 0, 1}, 3.2f, 4.0f);
    // Replaces the frame's lean, so the strut is turned 20 degrees from upright, not from the
    // leaning frame.
    p.Tilt(glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(1, 0, 0)));
    p.Box(Surface::FrameWood, {-0.3f, 0, -1.6f}, {0.3f, 3.5f, -1.4f}, 4.0f);
}

void Wardrobe(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::DarkWood, {-8.3f, 0, -3.7f}, {8.3f, 0.8f, 3.7f});
    p.Box(Surface::DarkWood, {-8, 0.8f, -3.5f}, {8, 25, 3.5f});
    p.Box(Surface::DarkWood, {-8.5f, 25, -3.8f}, {8.5f, 26, 3.8f});
    // The doors stand 0.3 proud of the body and leave a 0.2 gap between them; the knobs start at
    // their front, 3.8.
    p.Box(Surface::DoorWood, {-7.5f, 1.5f, 3.5f}, {-0.1f, 24.3f, 3.8f}, 12.0f);
    p.Box(Surface::DoorWood, {0.1f, 1.5f, 3.5f}, {7.5f, 24.3f, 3.8f}, 12.0f);
    Knob(p, -0.7f, 13, 3.8f);
    Knob(p, 0.7f, 13, 3.8f);
    // Uses the cornice's outline, the widest part, so nothing visible sticks out of the block.
    p.Solid({-8.5f, 0, -3.8f}, {8.5f, 26, 3.8f});
}

void Bookshelf(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::DarkWood, {-7, 0, -2.25f}, {-6.4f, 22, 2.25f});
    p.Box(Surface::DarkWood, {6.4f, 0, -2.25f}, {7, 22, 2.25f});
    p.Box(Surface::DarkWood, {-6.4f, 0, -2.25f}, {6.4f, 22, -1.9f});
    p.Box(Surface::DarkWood, {-7.2f, 22, -2.4f}, {7.2f, 22.6f, 2.4f});
    // Boards are 5.5 apart and 0.5 thick, leaving 5 clear; the 4.6 high books fit with 0.4 to
    // spare. The last row ends at 21.6, below the top board at 22.
    for (float shelf : {0.0f, 5.5f, 11.0f, 16.5f}) {
        p.Box(Surface::DarkWood, {-6.4f, shelf, -1.9f}, {6.4f, shelf + 0.5f, 2.25f});
        const float top = shelf + 0.5f, height = 4.6f;
        // The books are one flat picture. This dark block, three quarters of their height and 0.05
        // behind it, gives the row depth when seen from an angle.
        p.Box(Surface::DarkWood, {-6.3f, top, -1.8f}, {6.3f, top + height * 0.75f, 1.9f});
        p.Visible().AddPanel(Surface::Books, {0, top + height * 0.5f, 1.95f}, {0, 0, 1}, 12.6f,
                             height);
    }
    p.Solid({-7.2f, 0, -2.4f}, {7.2f, 22.6f, 2.4f});
}

void BedsideTable(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::DarkWood, {-3, 0, -3}, {3, 6, 3});
    p.Box(Surface::DarkWood, {-3.3f, 6, -3.3f}, {3.3f, 6.5f, 3.3f});
    p.Box(Surface::DoorWood, {-2.6f, 3.8f, 3}, {2.6f, 5.6f, 3.2f});
    Knob(p, 0, 4.7f, 3.2f);
    p.Box(Surface::Velvet, {-2.5f, 6.5f, -2}, {0.5f, 7.0f, 2});
    p.Visible().AddCylinder(Surface::Brass, {1.5f, 6.5f, 0.5f}, 0.9f, 0.7f, 0.2f, 12, 3.0f);
    // The candle starts at 6.7, the top of the 0.2 high dish on the table top at 6.5. Its tip at
    // 8.3 stays below the raised collision top of 9.
    p.Visible().AddCylinder(Surface::Paper, {1.5f, 6.7f, 0.5f}, 0.3f, 0.3f, 1.6f, 10, 3.0f);
    p.Solid({-3.3f, 0, -3.3f}, {3.3f, 6.5f, 3.3f});
}

void Sofa(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    for (float x : {-11.5f, 10.8f})
        for (float z : {-4.2f, 3.5f}) p.Box(Surface::DarkWood, {x, 0, z}, {x + 0.7f, 1, z + 0.7f});
    p.Box(Surface::Velvet, {-12, 1, -4.5f}, {12, 4.5f, 4.5f}, 10.0f);
    // The two seat cushions fill the space between the arms, -10 to 10, with a 0.2 gap in the
    // middle.
    p.Box(Surface::Velvet, {-10, 4.5f, -2.5f}, {-0.1f, 5.5f, 4.3f}, 10.0f);
    p.Box(Surface::Velvet, {0.1f, 4.5f, -2.5f}, {10, 5.3f, 4.3f}, 10.0f);  // sagging
    p.Box(Surface::Velvet, {-12, 4.5f, -4.5f}, {12, 9.5f, -2.5f}, 10.0f);
    p.Box(Surface::Velvet, {-12, 4.5f, -4.5f}, {-10, 7.5f, 4.5f}, 10.0f);
    p.Box(Surface::Velvet, {10, 4.5f, -4.5f}, {12, 7.5f, 4.5f}, 10.0f);
    p.Solid({-12, 0, -4.5f}, {12, 9.5f, 4.5f});
}

void Armchair(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::Velvet, {-5, 1, -4.5f}, {5, 4.5f, 4.5f}, 10.0f);
    p.Box(Surface::Velvet, {-3.5f, 4.5f, -2.5f}, {3.5f, 5.5f, 4.3f}, 10.0f);
    p.Box(Surface::Velvet, {-5, 4.5f, -4.5f}, {5, 11, -2.5f}, 10.0f);
    p.Box(Surface::Velvet, {-5, 4.5f, -4.5f}, {-3.5f, 7.5f, 4.5f}, 10.0f);
    p.Box(Surface::Velvet, {3.5f, 4.5f, -4.5f}, {5, 7.5f, 4.5f}, 10.0f);
    p.Box(Surface::DarkWood, {-4.8f, 0, -4.3f}, {4.8f, 1, 4.3f});
    // The block takes the height of the back over the whole footprint, so the seat is as solid as
    // the back.
    p.Solid({-5, 0, -4.5f}, {5, 11, 4.5f});
}

void Cabinet(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::DarkWood, {-6, 0, -2.5f}, {6, 12, 2.5f});
    p.Box(Surface::DarkWood, {-6.3f, 12, -2.8f}, {6.3f, 12.6f, 2.8f});
    p.Box(Surface::DoorWood, {-5.5f, 1, 2.5f}, {-0.1f, 11.2f, 2.7f});
    p.Box(Surface::DoorWood, {0.1f, 1, 2.5f}, {5.5f, 11.2f, 2.7f});
    Knob(p, -0.6f, 7, 2.7f);
    Knob(p, 0.6f, 7, 2.7f);
    p.Visible().AddCylinder(Surface::Brass, {-3, 12.6f, 0}, 0.9f, 0.5f, 3.0f, 12, 4.0f);
    // Starts where the lower part ends, 12.6 + 3 = 15.6, with the same radius of 0.5, so the two
    // cones join into one vase with a flared lip.
    p.Visible().AddCylinder(Surface::Brass, {-3, 15.6f, 0}, 0.5f, 0.8f, 0.8f, 12, 4.0f);
    p.Solid({-6.3f, 0, -2.8f}, {6.3f, 12.6f, 2.8f});
}

void Sideboard(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::DarkWood, {-9, 0, -2.5f}, {9, 8.5f, 2.5f});
    p.Box(Surface::DarkWood, {-9.3f, 8.5f, -2.8f}, {9.3f, 9, 2.8f});
    // Each door is 5.6 wide and starts 5.7 after the last, leaving gaps of 0.1: -8.5 to -2.9, -2.8
    // to 2.8 and 2.9 to 8.5.
    for (float x : {-8.5f, -2.8f, 2.9f}) {
        p.Box(Surface::DoorWood, {x, 1, 2.5f}, {x + 5.6f, 7.8f, 2.7f});
        Knob(p, x + 2.8f, 6.8f, 2.7f);
    }
    for (float x : {-6.0f, 6.0f}) {
        p.Visible().AddCylinder(Surface::Brass, {x, 9, 0}, 0.8f, 0.25f, 2.8f, 10, 4.0f);
        // 11.8 is the top of the holder, 9 + 2.8. The candle's radius of 0.3 slightly overhangs
        // the holder's 0.25.
        p.Visible().AddCylinder(Surface::Paper, {x, 11.8f, 0}, 0.3f, 0.3f, 1.5f, 8, 4.0f);
    }
    p.Solid({-9.3f, 0, -2.8f}, {9.3f, 9, 2.8f});
}

void Clock(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::DarkWood, {-2.5f, 0, -1.75f}, {2.5f, 17, 1.75f});
    p.Box(Surface::DarkWood, {-2.9f, 17, -2.1f}, {2.9f, 23, 2.1f});
    p.Box(Surface::DarkWood, {-3.1f, 23, -2.3f}, {3.1f, 23.8f, 2.3f});
    p.Box(Surface::Iron, {-1.2f, 5, 1.75f}, {1.2f, 14, 1.85f});
    // The dial lies 0.02 in front of the head's face at 2.1, and y = 20 is the middle of the head,
    // which spans 17 to 23.
    p.Visible().AddPanel(Surface::Paper, {0, 20, 2.12f}, {0, 0, 1}, 3.6f, 3.6f);
    p.Box(Surface::Iron, {-0.1f, 20, 2.15f}, {0.1f, 21.5f, 2.3f});     // stopped at
    p.Box(Surface::Iron, {-0.1f, 19.2f, 2.15f}, {1.1f, 20.05f, 2.3f});  // a quarter past
    p.Solid({-3.1f, 0, -2.3f}, {3.1f, 23.8f, 2.3f});
}

void Crates(MeshBuilder& visible, MeshBuilder* collision, Placement at) {
    Piece p(visible, collision, at);
    p.Box(Surface::LightWood, {-3, 0, -3}, {3, 6, 3}, 6.0f);
    p.Box(Surface::LightWood, {3.4f, 0, -2}, {8.4f, 5, 3}, 6.0f);
    p.Tilt(glm::rotate(glm::mat4(1.0f), glm::radians(17.0f), glm::vec3(0, 1, 0)));
    // Turned by 17 degrees, the half width of 2.3 reaches 2.3 * (0.956 + 0.292), about 2.87, so
    // the crate stays within the 3 of the one below.
    p.Box(Surface::LightWood, {-2.3f, 6, -2.3f}, {2.3f, 10, 2.3f}, 6.0f);
    // A single block covers both lower crates up to the top of the stack, including the empty
    // space above the smaller crate.
    p.Solid({-3, 0, -3}, {8.4f, 10, 3});
}

// Tiling by the longer side shows the texture at most once in either direction: a 20 by 30 rug
// uses two thirds of it across and all of it along. Without collision the rug can be walked over.
void Rug(MeshBuilder& visible, Placement at, float width, float depth) {
    Piece p(visible, nullptr, at);
    p.Box(Surface::Rug, {-width * 0.5f, 0, -depth * 0.5f}, {width * 0.5f, 0.08f, depth * 0.5f},
          std::max(width, depth));
}

void FallenBooks(MeshBuilder& visible, Placement at) {
    Piece p(visible, nullptr, at);
    const Surface covers[] = {Surface::Velvet, Surface::DarkWood, Surface::Blanket, Surface::Rug};
    for (int i = 0; i < 5; ++i) {
        const float angle = float(i) * 47.0f;
        // i / 2 is an integer division, so z runs -1.5, -1.5, 0.5, 0.5, 2.5 while x runs -2, 0.2,
        // 2.4, -2, 0.2. The scatter is the same on every run.
        const glm::vec3 offset(float(i % 3) * 2.2f - 2.0f, 0, float(i / 2) * 2.0f - 1.5f);
        // Each book turns about its own centre and is then moved. In the opposite order the turn
        // would swing the offset around as well.
        p.Tilt(glm::translate(glm::mat4(1.0f), offset) *
               glm::rotate(glm::mat4(1.0f), glm::radians(angle), glm::vec3(0, 1, 0)));
        const float y = i == 4 ? 0.5f : 0.0f;  // one lies on another
        p.Box(covers[i % 4], {-1.1f, y, -1.5f}, {1.1f, y + 0.5f, 1.5f}, 4.0f);
    }
}

// Built at the default placement and without collision. The head is at +z, with the taller board
// and the pillow; the foot is at -z.
void Bed(MeshBuilder& visible) {
    Piece p(visible, nullptr, {});
    p.Box(Surface::DarkWood, {-7, 0, -12}, {-6.2f, 3.5f, 12});
    p.Box(Surface::DarkWood, {6.2f, 0, -12}, {7, 3.5f, 12});
    p.Box(Surface::DarkWood, {-7, 0, -12}, {7, 6, -11.2f});
    p.Box(Surface::DarkWood, {-7, 0, 11.2f}, {7, 11, 12});
    p.Box(Surface::DarkWood, {-7.3f, 11, 11}, {7.3f, 11.7f, 12.2f});
    p.Box(Surface::DarkWood, {-6.2f, 2, -11.2f}, {6.2f, 3, 11.2f});
    p.Box(Surface::Bedding, {-6.2f, 3, -11.2f}, {6.2f, 5, 11.2f});
    p.Box(Surface::Blanket, {-6.6f, 4.6f, -11.1f}, {6.6f, 5.4f, 4}, 10.0f);
    // The side drops end at 2.6, inside the rails, which reach up to 3.5, so the blanket looks
    // tucked in and shows no lower edge.
    p.Box(Surface::Blanket, {-6.7f, 2.6f, -11.1f}, {-6.6f, 5.4f, 4}, 10.0f);
    p.Box(Surface::Blanket, {6.6f, 2.6f, -11.1f}, {6.7f, 5.4f, 4}, 10.0f);
    p.Box(Surface::Bedding, {-5, 5, 7.5f}, {5, 6.3f, 10.8f});
}

// The back is at -z, so a sitter faces +z. Like the bed, it stands at the default placement and
// has no collision.
void Chair(MeshBuilder& visible) {
    Piece p(visible, nullptr, {});
    for (float x : {-2.5f, 2.0f})
        for (float z : {-2.5f, 2.0f}) p.Box(Surface::DarkWood, {x, 0, z}, {x + 0.5f, 4.5f, z + 0.5f});
    p.Box(Surface::DarkWood, {-2.0f, 1.2f, -2.4f}, {2.0f, 1.6f, -2.1f});
    p.Box(Surface::DarkWood, {-2.0f, 1.2f, 2.1f}, {2.0f, 1.6f, 2.4f});
    p.Box(Surface::DarkWood, {-2.6f, 4.5f, -2.6f}, {2.6f, 5.1f, 2.6f});
    p.Box(Surface::Velvet, {-2.3f, 5.1f, -2.1f}, {2.3f, 5.5f, 2.3f});
    p.Box(Surface::DarkWood, {-2.5f, 5.1f, -2.6f}, {-2.0f, 11.5f, -2.1f});
    p.Box(Surface::DarkWood, {2.0f, 5.1f, -2.6f}, {2.5f, 11.5f, -2.1f});
    // The back rails are 0.05 or more thinner on each side than the posts they join, which keeps
    // their faces from coinciding.
    p.Box(Surface::DarkWood, {-2.0f, 8.2f, -2.55f}, {2.0f, 10.8f, -2.15f});
    p.Box(Surface::DarkWood, {-2.0f, 6.2f, -2.5f}, {2.0f, 6.9f, -2.2f});
}

void Table(MeshBuilder& visible) {
    Piece p(visible, nullptr, {});
    p.Box(Surface::DarkWood, {-6, 7, -3.5f}, {6, 7.6f, 3.5f});
    p.Box(Surface::DarkWood, {-5.5f, 6, -3}, {5.5f, 7, 3});
    for (float x : {-5.6f, 5.0f})
        for (float z : {-3.1f, 2.5f}) p.Box(Surface::DarkWood, {x, 0, z}, {x + 0.6f, 7, z + 0.6f});
    // A stained cloth hanging over the long sides.
    p.Box(Surface::Paper, {-4.5f, 7.6f, -3.7f}, {4.5f, 7.7f, 3.7f}, 6.0f);
    // The drop hangs at 3.6 to 3.7, clear of the table edge at 3.5, and meets the cloth's top at
    // 7.7.
    p.Box(Surface::Paper, {-4.5f, 5.8f, 3.6f}, {4.5f, 7.7f, 3.7f}, 6.0f);
    p.Box(Surface::Paper, {-4.5f, 5.8f, -3.7f}, {4.5f, 7.7f, -3.6f}, 6.0f);
    // Stands on the cloth at 7.7, not on the wood at 7.6; the candle follows at 8.7, where the
    // holder ends.
    p.Visible().AddCylinder(Surface::Brass, {2, 7.7f, 0.5f}, 0.8f, 0.3f, 1.0f, 10, 3.0f);
    p.Visible().AddCylinder(Surface::Paper, {2, 8.7f, 0.5f}, 0.3f, 0.3f, 1.2f, 8, 3.0f);
}

} // namespace assetgen::pieces
