#pragma once
// An "ImageLoader" service in an environment of the test's own, whose one format hands
// out copies of pictures the test made, by file name.
#include "quellax/core/Service.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/graphics/ImageFormat.h"
#include <map>
#include <memory>
#include <string>

class PictureFormat : public IImageFormat {
public:
    std::map<std::string, std::unique_ptr<CImageData>> pictures;
    int loads = 0;

    bool CanLoad(const char* path) override { return pictures.count(path) != 0; }
    bool CanSaveList(const CImageList*) override { return false; }
    bool CanSave(const CImageData*) override { return false; }
    const char* GetName() override { return "Test Picture"; }
    const char* GetFileMask() override { return "*.*"; }
    CImageList* Load(const char* path) override {
        auto found = pictures.find(path);
        if (found == pictures.end()) return nullptr;
        ++loads;
        return MakeImageList(new CImageData(*found->second), nullptr);
    }
    bool SaveList(const char*, CImageList*) override { return false; }
    bool Save(const char*, CImageData*, CImageData*) override { return false; }
};

struct ImageLoaderStub {
    ImageLoaderStub() {
        loader.RegisterImageFormat(format.GetName(), &format);
        environment.SetService("ImageLoader", &loader);
    }
    // A picture of the format, every pixel raw value fill, to which the test then draws.
    CImageData& Add(const std::string& name, s32 width, s32 height, u32 pixelFormat) {
        CImageData* image = new CImageData;
        image->CreateData(width, height, pixelFormat);
        format.pictures[name].reset(image);
        return *image;
    }

    PictureFormat format;
    CImageLoader loader;
    IEnvironment environment;
};

// Sets pixel (x, y) of a 24-bit picture to 0x00RRGGBB.
inline void PutRgb(CImageData& image, s32 x, s32 y, u32 rgb) {
    u8* p = image.PixelPointer(x, y);
    p[0] = static_cast<u8>(rgb);
    p[1] = static_cast<u8>(rgb >> 8);
    p[2] = static_cast<u8>(rgb >> 16);
}
