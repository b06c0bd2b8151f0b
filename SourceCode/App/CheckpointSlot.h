// Where Load resumes: the play scene stores itself here when the escape starts. Holds the
// scene without owning it (the Application owns every scene). Given a file, the slot also
// keeps the checkpoint there, so Load resumes the escape after a restart too.
#pragma once
#include <string>
#include "Object/ProcessWide.h"

class SceneBase;

class CheckpointSlot : public ProcessWide<CheckpointSlot> {
public:
    // Keeps the checkpoint in the file at `path` from now on, and takes the one it holds: a
    // file that is damaged, empty or not a checkpoint gives none, with one line on stderr.
    void UseFile(const std::string& path);
    // The escape has started from `scene`: Load returns it while this run lasts, and the file
    // says so for the next runs. A file that cannot be written is reported once; the run keeps
    // the checkpoint.
    void Store(SceneBase* scene);
    // The story is over: no checkpoint, here or in the file.
    void Clear();
    // Whether Load resumes the escape: stored in this run, or found in the file at start.
    bool HasEscape() const { return scene || escapeInFile; }

    SceneBase* scene = nullptr;

private:
    void WriteFile();

    std::string path;
    bool escapeInFile = false;
    bool warnedUnsaved = false;
};
