/*
 * Checks how an image loader picks a format for a file and how an image list gives up its images.
 * FakeFormat stands in for a real format: it logs each CanLoad and Load call into a vector owned
 * by the test, so one log shows the order of calls across several formats. The first tests build
 * their own CImageLoader from such fakes, while the last two use the shared loader from
 * GetImageLoader, one of them with real files in a scratch folder. Returned images and lists go
 * into ImagePtr and ListPtr, because the caller owns them.
 */
#include "ImageFileSupport.h"
#include "quellax/graphics/ImageFormat.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A format that records the calls it gets and reads what it is told to.
class FakeFormat : public IImageFormat {
public:
    // The two flags are separate so that a fake can accept a file in CanLoad and still fail in
    // Load, which is the case that makes the loader move on.
    FakeFormat(std::string name, std::vector<std::string>& calls, bool canLoad, bool loads, bool withAlpha = false)
        : name_(std::move(name)), calls_(calls), canLoad_(canLoad), loads_(loads), withAlpha_(withAlpha) {}

    bool CanLoad(const char*) override {
        calls_.push_back(name_ + " CanLoad");
        return canLoad_;
    }
    bool CanSaveList(const CImageList*) override { return false; }
    bool CanSave(const CImageData*) override { return false; }
    const char* GetName() override { return name_.c_str(); }
    const char* GetFileMask() override { return "*.*"; }
    CImageList* Load(const char*) override {
        // Logged before the failure check, so that a failed attempt shows in the log too.
        calls_.push_back(name_ + " Load");
        if (!loads_) return nullptr;
        CImageList* list = new CImageList;
        CImageData* image = new CImageData;
        image->CreateData(2, 1, PF_P8);
        CImageData* alpha = nullptr;
        if (withAlpha_) {
            alpha = new CImageData;
            alpha->CreateData(2, 1, PF_P8);
        }
        list->AddFrame(image, alpha);
        // An empty second frame gives a caller that keeps just the first image something it has to
        // free.
        list->AddFrame(new CImageData, nullptr);
        return list;
    }
    bool SaveList(const char*, CImageList*) override { return false; }
    bool Save(const char*, CImageData*, CImageData*) override { return false; }

private:
    std::string name_;
    // Held by reference so that several fakes share one log; the vector must be declared before
    // the fakes and outlive them.
    std::vector<std::string>& calls_;
    bool canLoad_, loads_, withAlpha_;
};

// Registration runs D, C, B, A, so the expected log cannot come from registration order. A accepts
// but fails to read, B succeeds, and C and D are then not even asked.
TEST(ImageLoader, TriesFormatsInNameOrderAndFallsThroughWhenLoadFails) {
    std::vector<std::string> calls;
    FakeFormat refuses("C", calls, false, true), fails("A", calls, true, false), reads("B", calls, true, true),
        later("D", calls, true, true);
    CImageLoader loader;
    loader.RegisterImageFormat("D", &later);
    loader.RegisterImageFormat("C", &refuses);
    loader.RegisterImageFormat("B", &reads);
    loader.RegisterImageFormat("A", &fails);

    IImageFormat* used = nullptr;
    ImagePtr image(loader.LoadImage("picture", &used));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(&reads, used);
    EXPECT_EQ((std::vector<std::string>{"A CanLoad", "A Load", "B CanLoad", "B Load"}), calls);

    calls.clear();
    CImageLoader single;
    single.RegisterImageFormat("C", &refuses);
    single.RegisterImageFormat("A", &fails);
    // Preset to a fake that this loader does not know, so an untouched pointer can be told from a
    // null or from one of the formats tried.
    used = &later;
    EXPECT_EQ(nullptr, single.LoadImage("picture", &used));
    EXPECT_EQ(&later, used); // written only on success
    // After A fails in Load the search goes on to C, whose refusal leaves no Load entry.
    EXPECT_EQ((std::vector<std::string>{"A CanLoad", "A Load", "C CanLoad"}), calls);
    EXPECT_EQ(nullptr, single.LoadImage(nullptr));
}

TEST(ImageLoader, ASecondRegistrationReplacesTheFirstAndNoOutPointerIsNeeded) {
    std::vector<std::string> calls;
    // Both log under the name X, so the log cannot tell them apart. The non-null image does: first
    // would have returned null.
    FakeFormat first("X", calls, true, false), second("X", calls, true, true);
    CImageLoader loader;
    loader.RegisterImageFormat("X", &first);
    loader.RegisterImageFormat("X", &second);
    ASSERT_EQ(1u, loader.GetFormats().size());
    ImagePtr image(loader.LoadImage("picture"));
    EXPECT_NE(nullptr, image);
    EXPECT_EQ((std::vector<std::string>{"X CanLoad", "X Load"}), calls);
}

TEST(ImageLoader, TheShortcutKeepsOnlyTheFirstImage) {
    std::vector<std::string> calls;
    FakeFormat format("F", calls, true, true, true);
    // Under the sanitizers a leak of the alpha image or the second frame would show here.
    ImagePtr image(format.LoadImage("picture"));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(2, image->GetWidth());

    // Loading the whole list shows that the alpha image and the second frame were really there for
    // the shortcut to drop.
    ListPtr list(format.Load("picture"));
    ASSERT_EQ(2, list->GetFrameCount());
    EXPECT_NE(nullptr, list->GetFrame(0)->GetLayer(0)->alpha);
}

TEST(ImageList, DetachHandsTheImageOverOnceAndIndicesAreChecked) {
    CImageList list;
    EXPECT_EQ(0, list.GetFrameCount());
    EXPECT_EQ(nullptr, list.GetImage(0, 0));
    EXPECT_EQ(nullptr, list.DetachImage(0, 0));
    CImageData* image = new CImageData;
    CImageFrame* frame = list.AddFrame(image, new CImageData);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(0u, frame->timeMs);
    EXPECT_EQ(image, list.GetImage(0, 0));
    // One past the end in either index gives null, not a neighbouring image.
    EXPECT_EQ(nullptr, list.GetImage(0, 1));
    EXPECT_EQ(nullptr, list.GetImage(1, 0));
    // From here the test owns the image. The list must have let go of it, or it would be deleted
    // twice; the null results below show that it has.
    ImagePtr detached(list.DetachImage(0, 0));
    EXPECT_EQ(image, detached.get());
    EXPECT_EQ(nullptr, list.DetachImage(0, 0));
    EXPECT_EQ(nullptr, list.GetImage(0, 0));
}

TEST(ImageLoader, TheFourFormatsAreRegisteredInTryOrder) {
    std::vector<std::string> names, masks;
    // The order in which GetFormats is walked is the order in which formats are tried, so the
    // names are collected without sorting.
    for (auto& entry : GetImageLoader()->GetFormats()) {
        names.push_back(entry.first);
        masks.push_back(entry.second->GetFileMask());
        // The key a format is registered under has to match the name it reports itself.
        EXPECT_EQ(entry.first, entry.second->GetName());
    }
    EXPECT_EQ((std::vector<std::string>{"BMP Image", "IGF Image", "PNG Image", "TGA Image"}), names);
    EXPECT_EQ((std::vector<std::string>{"*.bmp", "*.igf", "*.png", "*.tga"}), masks);
    EXPECT_EQ(GetImageLoader(), GetImageLoader());
    // The application frame registers the loader; without one it is no service.
    EXPECT_EQ(nullptr, GetEnvironment()->GetService("ImageLoader"));
}

TEST(ImageLoader, FindsTheFormatByContentOrNameAndRefusesMismatches) {
    ScratchFolder folder("image_loader_files");
    // A 1 x 1 IGF picture, once with its own ending and once named like a PNG file.
    const std::string igf = FileBytes().List({1, 24}).U32(1).U16(1).U16(1).U32(0).List({1, 2, 3}).bytes;
    // The 17 bytes are kind 1 and depth 24, a 32-bit 1, then width, height and key colour (2 + 2 +
    // 4 bytes) and three pixel bytes.
    folder.WriteFile("plain.igf", igf);
    folder.WriteFile("plain.PNG", igf);
    IImageFormat* used = nullptr;
    ImagePtr image(GetImageLoader()->LoadImage(folder.Path("plain.igf").c_str(), &used));
    ASSERT_NE(nullptr, image);
    EXPECT_STREQ("IGF Image", used->GetName());
    EXPECT_EQ(PF_R8G8B8, image->GetFormat());
    // The same bytes that loaded above are refused under a PNG ending, so valid IGF content does
    // not outweigh the wrong name.
    EXPECT_EQ(nullptr, GetImageLoader()->LoadImage(folder.Path("plain.PNG").c_str()));
    EXPECT_EQ(nullptr, GetImageLoader()->LoadImage(folder.Path("missing.bmp").c_str()));
}

} // namespace
