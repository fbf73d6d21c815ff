/*
 * Defines string constants in two groups, message names and, in the nested Params namespace,
 * parameter names. They are plain const char pointers, so == between two of them compares
 * addresses; compare the text instead, for example through std::string_view. Being inline
 * constexpr, they can be included from many source files without duplicate definitions.
 */
#pragma once
// Message and parameter names of the online protocol. This version has no online play; the names
// are kept so that the protocol stays defined in one place.
namespace rf::DataTypes {

inline constexpr const char* SERVER_USER_JOINED = "SERVER_USER_JOINED";
inline constexpr const char* SERVER_ADD_ARMY = "SERVER_ADD_ARMY";
inline constexpr const char* SERVER_REMOVE_ARMY = "SERVER_REMOVE_ARMY";
inline constexpr const char* SERVER_READY = "SERVER_READY";
inline constexpr const char* SERVER_CLEAR_ARMY = "SERVER_CLEAR_ARMY";
inline constexpr const char* SERVER_TIME = "SERVER_TIME";
inline constexpr const char* SERVER_ELO_RESULT = "SERVER_ELO_RESULT";
// From here to CLIENT_DRAW the text has a dot after CLIENT where the constant has an underscore,
// so a value cannot be derived from its constant's name.
inline constexpr const char* CLIENT_JOINED = "CLIENT.JOINED";
inline constexpr const char* CLIENT_ADD_ARMY = "CLIENT.ADD_ARMY";
inline constexpr const char* CLIENT_REMOVE_ARMY = "CLIENT.REMOVE_ARMY";
inline constexpr const char* CLIENT_READY = "CLIENT.READY";
inline constexpr const char* CLIENT_CLEAR_ARMY = "CLIENT.CLEAR_ARMY";
inline constexpr const char* CLIENT_WON = "CLIENT.WON";
inline constexpr const char* CLIENT_LOST = "CLIENT.LOST";
inline constexpr const char* CLIENT_DRAW = "CLIENT.DRAW";
inline constexpr const char* SERVER_ALLOW_CONNECTION = "SERVER_ALLOW_CONNECTION";
// Unlike the CLIENT group above, this text keeps the underscore.
inline constexpr const char* CLIENT_VALIDATE = "CLIENT_VALIDATE";
inline constexpr const char* SERVER_CLIENT_VERIFIED = "SERVER_CLIENT_VERIFIED";
inline constexpr const char* SERVER_SHOW_TOP_TEN = "SERVER_SHOW_TOP_TEN";
// The text has no CLIENT prefix at all; it differs from SERVER_SHOW_TOP_TEN only by that one's
// prefix.
inline constexpr const char* CLIENT_SHOW_TOP_TEN = "SHOW_TOP_TEN";

namespace Params {
// In this group the text equals the constant's name, except for ERROR_CODE.
inline constexpr const char* PLAYER_ID = "PLAYER_ID";
inline constexpr const char* NAME = "NAME";
inline constexpr const char* ENEMY_NAME = "ENEMY_NAME";
inline constexpr const char* IS_PLAYER = "IS_PLAYER";
inline constexpr const char* ENVIRONMENT = "ENVIRONMENT";
inline constexpr const char* ENEMY_ELO = "ENEMY_ELO";
inline constexpr const char* PLAYER_ELO = "PLAYER_ELO";
inline constexpr const char* ARMY_ID = "ARMY_ID";
inline constexpr const char* X_POS = "X_POS";
inline constexpr const char* Z_POS = "Z_POS";
inline constexpr const char* ID = "ID";
inline constexpr const char* LEVEL = "LEVEL";
inline constexpr const char* TIME = "TIME";
inline constexpr const char* TROPHIES = "TROPHIES";
// Spelled with a dot in the text, unlike its neighbours.
inline constexpr const char* ERROR_CODE = "ERROR.CODE";
inline constexpr const char* VERSION = "VERSION";
inline constexpr const char* STORE = "STORE";
inline constexpr const char* ROOM = "ROOM";
inline constexpr const char* NICKNAME = "NICKNAME";
inline constexpr const char* USERNAME = "USERNAME";
inline constexpr const char* PASSWORD = "PASSWORD";
inline constexpr const char* LEADERBOARD_NICKNAMES = "LEADERBOARD_NICKNAMES";
inline constexpr const char* LEADERBOARD_TROPHIES = "LEADERBOARD_TROPHIES";
inline constexpr const char* LEADERBOARD_VICTORIES = "LEADERBOARD_VICTORIES";
}  // namespace Params

}  // namespace rf::DataTypes
