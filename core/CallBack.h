#pragma once
#include <functional>

// Actions for work that completes later. An action may be empty: test it before invoking.
//   CallBack<>                 no argument
//   CallBack<std::string>      one argument, up to CallBack<T, W, E, R, Y>
template <class... Args>
  requires(sizeof...(Args) <= 5)
using CallBack = std::function<void(Args...)>;
