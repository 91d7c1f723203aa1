/*
 * Gives the whole process one GLView, built on the first call.
 */
#include "engine/platform/GLView.h"

namespace engine {

GLView& GLView::shared() {
    static GLView view;
    return view;
}

}  // namespace engine
