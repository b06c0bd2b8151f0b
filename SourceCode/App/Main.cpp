// The game: one window, no arguments.
#include "App/Application.h"

int main()
{
    Application app;
    app.Setup();
    app.Run();
    return 0;
}
