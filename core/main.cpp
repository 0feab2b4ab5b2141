// The player: Brakmor's adapter handed to the frontend with the embedded game profile.
#include <SDL.h>  // on Windows, turns main into SDL's UTF-8 entry point

#include <memory>

#include "adapter/brakmor_adapter.h"
#include "app/frontend.h"
#include "embedded_assets.h"

int main(int argc, char** argv) {
    auto adapter = std::make_unique<BrakmorAdapter>();
    adapter->build_inputs();
    const qv::AppInfo app{assets::profile_text(), "0.1.0"};
    return qv::run_frontend(std::move(adapter), app, argc, argv);
}
