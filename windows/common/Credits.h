#pragma once

// Placeholder credits shown on both windows.
namespace credits {
inline constexpr const char* kSeries = "步进电机工具系列";
inline constexpr const char* kTitle = "指数加减速曲线计算工具 Tarvik";
inline constexpr const char* kMaker = "示例电机工作室";
inline constexpr const char* kEmail = "邮箱:tk@example.com";
inline constexpr const char* kMessaging = "即时通讯:tarvik";
} // namespace credits
