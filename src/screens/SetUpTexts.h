#pragma once
// The texts the set-up screen and the game over write from code, in one place so the font atlas
// can hold every character before the first of them shows.
#include <string>

namespace rf::setup_texts {

inline constexpr const char* kNeedUnits = "你需要先放置一些游戏单位!";
inline constexpr const char* kRedEmpty = "红队没有游戏单位!";
inline constexpr const char* kBlueEmpty = "蓝队没有游戏单位!";
inline constexpr const char* kEpicLocked = "首先赢得之前的所有史诗关卡";
inline constexpr const char* kLevelLocked = "首胜之前所有关卡";
inline constexpr const char* kLevel = "关卡 ";
inline constexpr const char* kEpic = "史诗 ";
inline constexpr const char* kSeed = "种子 ";
inline constexpr const char* kBlueWon = "Blue Team Won The Battle!";
inline constexpr const char* kDraw = "The Battle Was A Draw!";
inline constexpr const char* kRedWon = "Red Team Won The Battle!";
inline constexpr const char* kEpicBattle = "史诗战争 ";
inline constexpr const char* kBattle = "战争 ";
inline constexpr const char* kWon = "获胜!";
inline constexpr const char* kLost = " 失败!";
inline constexpr const char* kNextLevel = "下一关";
inline constexpr const char* kTryAgain = "再试一次";
inline constexpr const char* kNoDataFolder = "没有数据文件夹 (--data-dir)";
inline constexpr const char* kExported = "已导出 ";
inline constexpr const char* kExportFailed = "导出失败: ";

// Every text above, one after the other.
inline std::string Literals() {
    std::string all;
    for (const char* t : {kNeedUnits, kRedEmpty, kBlueEmpty, kEpicLocked, kLevelLocked, kLevel, kEpic, kSeed, kBlueWon, kDraw,
                          kRedWon, kEpicBattle, kBattle, kWon, kLost, kNextLevel, kTryAgain, kNoDataFolder, kExported,
                          kExportFailed})
        all.append(t).push_back('\n');
    return all;
}

}  // namespace rf::setup_texts
