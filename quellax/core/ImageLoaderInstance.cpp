// The process's one image loader. Its class belongs to the image code; its one instance
// lives here, beside the frame that makes and registers it, so that every program with a
// frame has it (the formats of the image code add themselves whenever they are built).
#include "quellax/graphics/ImageFormat.h"

CImageLoader* GetImageLoader() {
    static CImageLoader loader;
    return &loader;
}
