#include <cstdio>
#include <string>

#include "content/demo/DemoScene.h"
#include "content/terrain/LevelViewer.h"
#include "engine/sdl/SdlApp.h"

int main(int argc, char** argv) {
    std::string error;
    const auto view =
        sortie::ViewerRequest::FromOptions(sortie::engine::ParseCommandLine(argc, argv).Opts, error);
    if (!error.empty()) {
        std::fprintf(stderr, "sortie: %s\n", error.c_str());
        return 2;
    }
    return sortie::sdl::RunApp(argc, argv, [&view](sortie::sdl::AppContext& app) -> std::shared_ptr<void> {
        if (view) return std::make_shared<sortie::LevelViewer>(app.Eng, view->Level, view->Campaign, view->Mode);
        app.ClearColor = sortie::DemoScene::ClearColor();
        return std::make_shared<sortie::DemoScene>(
            sortie::DemoScene::Services{app.Eng, app.Services, app.Audio, app.Images, app.Text, app.Assets});
    });
}
