#include "content/demo/DemoScene.h"
#include "engine/sdl/SdlApp.h"

int main(int argc, char** argv) {
    return sortie::sdl::RunApp(argc, argv, [](sortie::sdl::AppContext& app) {
        app.ClearColor = sortie::DemoScene::ClearColor();
        return std::make_shared<sortie::DemoScene>(
            sortie::DemoScene::Services{app.Eng, app.Services, app.Audio, app.Images, app.Text, app.Assets});
    });
}
