#pragma once

#include <filesystem>
#include <string>

// Makes another folder the process's working folder for the rest of a scope, so that relative
// paths can be tried as a player types them; the old one comes back at the end.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};
