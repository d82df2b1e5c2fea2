#pragma once

#include "engine/render/Renderer.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Decodes pictures on a thread of its own, in the order they were asked for, and keeps them
// until the main thread takes them to make their textures. The thread starts with the first
// picture asked for, and starts no next picture while the pictures decoded and not taken yet
// hold kReadyBytes of pixels or more.
class PictureDecoder {
public:
    using Decode = std::function<std::unique_ptr<DecodedPicture>(const std::string& fullPath)>;

    static constexpr std::size_t kReadyBytes = 2u << 20;

    explicit PictureDecoder(Decode decode) : decode_(std::move(decode)) {}
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    // Waits for the picture being decoded; the others are dropped.
    ~PictureDecoder();

    // Queues a picture by name (its file at fullPath); a name already asked for is ignored.
    void add(const std::string& name, const std::string& fullPath);

    struct Decoded {
        std::string name;
        std::unique_ptr<DecodedPicture> picture; // null when the file could not be decoded
    };
    // The picture of a name asked for, waiting while it is being decoded. A name still
    // waiting its turn is taken off the queue and gives nullopt, as a name never asked for
    // does: the caller decodes it itself sooner than the queue would.
    std::optional<Decoded> take(const std::string& name);
    // The first picture decoded and not taken yet; nullopt when none is ready.
    std::optional<Decoded> takeReady();
    // True while anything is queued, being decoded or decoded and not taken.
    bool busy() const;

private:
    struct Job {
        std::string name;
        std::string fullPath;
    };
    void run();
    bool known(const std::string& name) const; // under mutex_

    Decode decode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;    // a job was queued or taken, or the decoder is ending
    std::condition_variable decoded_; // the job under way is done
    std::deque<Job> queue_;
    std::optional<std::string> decoding_;
    std::deque<Decoded> ready_;
    std::size_t readyBytes_ = 0; // pixels of ready_
    bool ending_ = false;
    std::thread thread_;
};

} // namespace engine
