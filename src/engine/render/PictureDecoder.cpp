/*
 * Passes picture files to one worker thread and hands the results back, through state guarded by
 * mutex_. A job enters queue_ in add(), run() moves it through decoding_ into ready_, and take()
 * or takeReady() removes it there. Removing a picture also lowers readyBytes_ and signals wake_,
 * since the worker may be paused on that limit.
 */
#include "engine/render/PictureDecoder.h"

#include <algorithm>

namespace engine {

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
        queue_.clear();
    }
    // The lock is released before the join: run() needs mutex_ again after its decode, so joining
    // while holding it would deadlock.
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool PictureDecoder::known(const std::string& name) const {
    auto same = [&name](const auto& item) { return item.name == name; };
    return (decoding_ && *decoding_ == name) || std::any_of(queue_.begin(), queue_.end(), same) ||
           std::any_of(ready_.begin(), ready_.end(), same);
}

void PictureDecoder::add(const std::string& name, const std::string& fullPath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ending_ || known(name)) {
            return;
        }
        queue_.push_back({name, fullPath});
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

std::optional<PictureDecoder::Decoded> PictureDecoder::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [&name](const Job& job) { return job.name == name; });
    if (queued != queue_.end()) {
        queue_.erase(queued);
        return std::nullopt;
    }
    // Waiting releases the lock so that the worker can store its result. run() clears decoding_
    // and fills ready_ under one lock, so the picture is already there when this wakes.
    decoded_.wait(lock, [&] { return !decoding_ || *decoding_ != name; });
    auto done = std::find_if(ready_.begin(), ready_.end(),
                             [&name](const Decoded& item) { return item.name == name; });
    if (done == ready_.end()) {
        return std::nullopt;
    }
    Decoded taken = std::move(*done);
    ready_.erase(done);
    readyBytes_ -= taken.picture ? taken.picture->bytes() : 0;
    wake_.notify_all();
    return taken;
}

std::optional<PictureDecoder::Decoded> PictureDecoder::takeReady() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ready_.empty()) {
        return std::nullopt;
    }
    Decoded taken = std::move(ready_.front());
    ready_.pop_front();
    readyBytes_ -= taken.picture ? taken.picture->bytes() : 0;
    wake_.notify_all();
    return taken;
}

bool PictureDecoder::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty() || decoding_ || !ready_.empty();
}

void PictureDecoder::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        // The limit is tested before a decode, without counting its result, so ready_ may exceed
        // it: with 1.5 MiB waiting, a 1000 x 1000 picture (4,000,000 bytes) still starts, then the
        // worker pauses until enough is taken.
        wake_.wait(lock,
                   [this] { return ending_ || (!queue_.empty() && readyBytes_ < kReadyBytes); });
        if (ending_) {
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        decoding_ = job.name;
        // Decoding runs unlocked so that other calls can go on; decoding_ meanwhile keeps the name
        // known to add().
        lock.unlock();
        std::unique_ptr<DecodedPicture> picture = decode_(job.fullPath);
        lock.lock();
        decoding_.reset();
        readyBytes_ += picture ? picture->bytes() : 0;
        ready_.push_back({std::move(job.name), std::move(picture)});
        decoded_.notify_all();
    }
}

} // namespace engine
