#pragma once
// The world's one way out to the program around it. Everything the game world needs from
// the application lives behind this interface: the game's settings, the sound, music and
// input plug-ins, the global event queue, the renderer, the loaded assets (mesh bounds,
// collision meshes and vertex buffers, images and image sections, sound handles), the
// high-score tables and the place of the program's files. The program forwards it to the
// application frame (CFrameWorldHost); tests fill it with recording fakes, so the world
// runs without a window, Direct3D or plug-in libraries.
//
// Log lines need no seam: Log() reaches the debug monitor, which tests capture.
#include "quellax/core/Types.h"
#include "quellax/graphics/BoundingBox.h"
#include "quellax/graphics/ImageSection.h"
#include <string>

class CEventQueue;
class CMesh;
class CRegistry;
class CScore;
class IInput;
class IMusic;
class IRenderer;
class ISound;
class ITexture;
class IVertexBuffer;

class IWorldHost {
public:
    virtual ~IWorldHost() = default;

    // The game's settings map ("data\config.var"): "Difficulty", "FlatMode", "Key.*",
    // "Saucers.*".
    virtual CRegistry& Settings() = 0;
    // Null while the plug-in is not bound.
    virtual ISound* Sound() = 0;
    virtual IMusic* Music() = 0;
    virtual IInput* Input() = 0;
    virtual IRenderer* Renderer() = 0;
    // The global queue the state requests ("App.ChangeState") go to.
    virtual CEventQueue* Queue() = 0;

    // Mesh assets: the mesh (null when there is none), its bounds (empty when there is
    // none) and its vertex buffer (null when there is none).
    virtual const CMesh* FindMesh(const std::string& name) = 0;
    virtual CBoundingBox MeshBounds(const std::string& name) = 0;
    virtual IVertexBuffer* MeshBuffer(const std::string& name) = 0;
    // Image assets and image sections; an unknown name gives null or the empty section.
    virtual ITexture* Image(const std::string& name) = 0;
    virtual CImageSection Section(const std::string& name) = 0;
    // The handle of a sound asset, 0 for an unknown name.
    virtual u32 SoundHandle(const std::string& name) = 0;

    // The high-score table of a game mode (0 to 5), null for other values.
    virtual CScore* ScoreTable(u32 mode) = 0;
    // A file of the program's folder from its relative path ("data\dranth1.txt").
    virtual std::string AppPath(const std::string& relative) = 0;
};

// The host the world talks to. Never null: before SetWorldHost (and after it was given
// null) it is a host that has nothing, whose plug-ins and assets are all missing.
IWorldHost& WorldHost();
// Answers the host that was set before (null for the empty one).
IWorldHost* SetWorldHost(IWorldHost* host);
