#include "data/game_data.h"

#include <string>

#include "engine/log/log.h"

std::shared_ptr<LevelData> GameData::GetCurrentLevelData(std::int32_t gameLevel) {
    if (levelDatas.empty()) {
        Engine::Log::Error("GameData has no level records to choose from");
        levelData = nullptr;
        return nullptr;
    }
    // int64 so that a record count beyond int32 could never overflow the remainder; C++'s %
    // truncates, so the remainder keeps the level number's sign as the designers expect.
    const auto count = static_cast<std::int64_t>(levelDatas.size());
    std::int64_t n = static_cast<std::int64_t>(gameLevel) % count;
    Engine::Log::Debug("<color=cyan>" + std::to_string(n) + "</color>");
    if (n < 0) n = 0;
    levelData = levelDatas[static_cast<std::size_t>(n)];
    return levelData;
}

std::shared_ptr<LevelData> GameData::PlayedAs(std::int32_t number) const {
    const auto count = static_cast<std::int64_t>(levelDatas.size());
    if (number < 1 || number > count) return nullptr;
    return levelDatas[static_cast<std::size_t>(number % count)];
}

std::string GameData::NoSuchLevel(std::int32_t number) const {
    return "there is no level " + std::to_string(number) + ": the levels are 1 to " +
           std::to_string(levelDatas.size());
}
