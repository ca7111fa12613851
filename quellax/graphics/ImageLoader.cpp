/*
 * Carries ownership of decoded pictures from a format's reader to the caller. A list deletes its
 * frames, a frame its layers and a layer its two images, so one delete of the list frees whatever
 * was not detached. CImageLoader::LoadImage asks the formats in map order, and
 * IImageFormat::LoadImage takes the first picture out of the list before dropping the rest.
 */
#include "ImageFormat.h"
#include <new>

CImageLayer::~CImageLayer() {
    delete image;
    delete alpha;
    image = alpha = nullptr;
}

CImageFrame::~CImageFrame() {
    for (CImageLayer* layer : layers) delete layer;
}

CImageList::~CImageList() {
    for (CImageFrame* frame : frames_) delete frame;
}

CImageData* CImageList::GetImage(u32 frame, u32 layer) const {
    CImageFrame* found = GetFrame(frame);
    CImageLayer* picture = found ? found->GetLayer(layer) : nullptr;
    return picture ? picture->image : nullptr;
}

CImageData* CImageList::DetachImage(u32 frame, u32 layer) {
    CImageFrame* found = GetFrame(frame);
    CImageLayer* picture = found ? found->GetLayer(layer) : nullptr;
    if (!picture) return nullptr;
    CImageData* image = picture->image;
    // Without this the layer's destructor would free the image the caller now owns. The alpha
    // image stays with the layer.
    picture->image = nullptr;
    return image;
}

CImageFrame* CImageList::AddFrame(CImageData* image, CImageData* alpha) {
    CImageLayer* layer = new CImageLayer(image, alpha);
    if (!layer) {
        delete image;
        delete alpha;
        return nullptr;
    }
    CImageFrame* frame = new CImageFrame;
    if (!frame) {
        delete layer;
        return nullptr;
    }
    try {
        frame->layers.push_back(layer);
    } catch (const std::bad_alloc&) {
        // The frame does not hold the layer yet, so both need deleting.
        delete layer;
        delete frame;
        return nullptr;
    }
    try {
        frames_.push_back(frame);
    } catch (const std::bad_alloc&) {
        // The frame holds the layer by now; deleting it frees the layer and both images.
        delete frame;
        return nullptr;
    }
    return frame;
}

CImageList* MakeImageList(CImageData* image, CImageData* alpha) {
    CImageList* list = new CImageList;
    if (!list) {
        delete image;
        delete alpha;
        return nullptr;
    }
    // On failure AddFrame has already deleted both images, which leaves just the empty list.
    if (!list->AddFrame(image, alpha)) {
        delete list;
        return nullptr;
    }
    return list;
}

CImageData* IImageFormat::LoadImage(const char* path) {
    CImageList* list = Load(path);
    if (!list) return nullptr;
    CImageData* image = list->GetFrameCount() > 0 ? list->DetachImage(0, 0) : nullptr;
    delete list;
    return image;
}

void CImageLoader::RegisterImageFormat(const char* name, IImageFormat* format) {
    if (!name || !format) return;
    // A replaced format is not deleted, as the map does not own it.
    formats_[name] = format;
}

CImageData* CImageLoader::LoadImage(const char* name, IImageFormat** usedFormat) {
    if (!name) return nullptr;
    for (auto& entry : formats_) {
        IImageFormat* format = entry.second;
        if (!format->CanLoad(name)) continue;
        // A format that accepts the file but fails to read it does not end the search; the next
        // one is tried.
        if (CImageData* image = format->LoadImage(name)) {
            if (usedFormat) *usedFormat = format;
            return image;
        }
    }
    return nullptr;
}
