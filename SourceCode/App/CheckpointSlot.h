// Where Load resumes: the play scene stores itself here when the escape starts. Holds the
// scene without owning it (the Application owns every scene).
#pragma once

class SceneBase;

class CheckpointSlot {
public:
    // The process-wide slot; null before the Application's Setup and after its Shutdown.
    static CheckpointSlot* Get();

    SceneBase* scene = nullptr;

private:
    friend class Application;
    static void Create();
    static void Destroy();

    static CheckpointSlot* instance;
};
