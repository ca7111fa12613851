#pragma once
// Image files: one IImageFormat per file format, the image lists the formats read and
// write, and the image loader that tries every registered format on a file.
//
// The renderer library reaches the program's loader through the environment, walks its
// map of formats and calls them through their virtual tables, and frees the lists and
// images they return; so the slot order below, the map type and its allocator are shared
// by both modules, and every node, list, frame and layer comes from the global heap.
#include "GlobalHeapObject.h"
#include "ImageData.h"
#include "quellax/core/GlobalHeap.h"
#include "quellax/core/Service.h"
#include "quellax/core/Types.h"
#include <map>
#include <string>
#include <vector>

// One picture of a frame: the image and, when the file has an alpha channel, an 8-bit
// image of the same size holding one alpha byte per pixel. The layer owns both.
class CImageLayer : public CGlobalHeapObject {
public:
    CImageLayer(CImageData* image, CImageData* alpha) : image(image), alpha(alpha) {}
    CImageLayer(const CImageLayer&) = delete;
    CImageLayer& operator=(const CImageLayer&) = delete;
    ~CImageLayer();

    CImageData* image;
    CImageData* alpha;
};

// The layers shown together for timeMs milliseconds. The frame owns its layers.
class CImageFrame : public CGlobalHeapObject {
public:
    typedef std::vector<CImageLayer*, GlobalHeapAllocator<CImageLayer*>> LayerList;

    CImageFrame() = default;
    CImageFrame(const CImageFrame&) = delete;
    CImageFrame& operator=(const CImageFrame&) = delete;
    ~CImageFrame();

    // Null for an index out of range.
    CImageLayer* GetLayer(u32 index) const { return index < layers.size() ? layers[index] : nullptr; }

    LayerList layers;
    u32 timeMs = 0; // 0 from every reader
};

// The frames a format reads or writes. The list owns its frames.
class CImageList : public CGlobalHeapObject {
public:
    typedef std::vector<CImageFrame*, GlobalHeapAllocator<CImageFrame*>> FrameList;

    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList();

    int GetFrameCount() const { return static_cast<int>(frames_.size()); }
    // Null for an index out of range.
    CImageFrame* GetFrame(u32 index) const { return index < frames_.size() ? frames_[index] : nullptr; }
    // The layer's image, still owned by the list; null when either index is out of range.
    CImageData* GetImage(u32 frame, u32 layer) const;
    // As GetImage, but the caller takes the image over: the layer forgets it.
    CImageData* DetachImage(u32 frame, u32 layer);
    // Appends a frame of time 0 with one layer of image and alpha (either may be null);
    // the list takes both over. Null, with both deleted, when memory runs out.
    CImageFrame* AddFrame(CImageData* image, CImageData* alpha);

private:
    FrameList frames_;
};

// A new list of one frame holding image and alpha (taken over), as every reader returns;
// null, with both deleted, when memory runs out.
CImageList* MakeImageList(CImageData* image, CImageData* alpha);

// A file format. Operations answer false or null on every failure and never throw.
class IImageFormat {
public:
    // Whether this format can read the file (some formats look at the name, some at the
    // first bytes).
    virtual bool CanLoad(const char* path) = 0;
    virtual bool CanSaveList(const CImageList* list) = 0;
    virtual bool CanSave(const CImageData* image) = 0;
    // The display name, also the key the format is registered under.
    virtual const char* GetName() = 0;
    // The file-search mask, such as "*.bmp".
    virtual const char* GetFileMask() = 0;
    // The image of the first frame's first layer, owned by the caller; its alpha image and
    // any further frames are dropped. The same for every format.
    virtual CImageData* LoadImage(const char* path);
    // A list owned by the caller, or null.
    virtual CImageList* Load(const char* path) = 0;
    virtual bool SaveList(const char* path, CImageList* list) = 0;
    // alpha may be null: an 8-bit image of the image's size, one alpha byte per pixel.
    virtual bool Save(const char* path, CImageData* image, CImageData* alpha) = 0;
    virtual ~IImageFormat() = default;
};

// The "ImageLoader" service: the registered formats by name, tried in byte-wise name order
// ("BMP Image", "IGF Image", "PNG Image", "TGA Image"). It does not own the formats.
class CImageLoader : public IService {
public:
    typedef std::map<std::string, IImageFormat*, std::less<std::string>,
                     GlobalHeapAllocator<std::pair<const std::string, IImageFormat*>>>
        FormatMap;

    // A second registration under a name replaces the first.
    void RegisterImageFormat(const char* name, IImageFormat* format);
    // The first image a format that can load the file reads. usedFormat, when given, is
    // written only on success.
    CImageData* LoadImage(const char* name, IImageFormat** usedFormat = nullptr);

    const FormatMap& GetFormats() const { return formats_; }

private:
    FormatMap formats_;
};

// The single loader, made on first use and destroyed at process exit. The application
// frame makes it while it is constructed (so the loader outlives the frame) and is what
// registers it as the "ImageLoader" service, from its construction to its destruction.
// It is defined in quellax/core, beside the frame, which calls nothing else of it.
CImageLoader* GetImageLoader();
