/*
 * Tracks the current application object through its construction and destruction.
 */
#include "platform/engine/app/Application.h"

namespace g2d {

Application* Application::instance_ = nullptr;

Application::Application() {
    instance_ = this;
}

Application::~Application() {
    // A newer object may have taken the slot, which must then be kept.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace g2d
