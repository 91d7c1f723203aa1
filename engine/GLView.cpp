/*
 * Holds the single GLView, built on the first shared() call.
 */
#include "engine/GLView.h"

namespace engine {

GLView& GLView::shared() {
    static GLView view;
    return view;
}

}  // namespace engine
