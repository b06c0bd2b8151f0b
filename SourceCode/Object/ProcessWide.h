// The process-wide objects, one of each kind, reached through Get: a class becomes one by
// deriving from ProcessWide<itself>. Only the Application makes and ends them.
#pragma once

class Application;

template <typename T>
class ProcessWide {
public:
    // Null before the Application's Setup and after its Shutdown.
    static T* Get() { return instance; }

private:
    friend class Application;
    static void Create()
    {
        if (!instance) instance = new T();
    }
    static void Destroy()
    {
        delete instance;
        instance = nullptr;
    }

    static inline T* instance = nullptr;
};
