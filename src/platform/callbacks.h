// Operations called by name: dialogs, requests and saved games hold the name of what comes next.
//
//   const Callbacks callbacks{{"showshop", root::showshop}, {"buydrug", root::buydrug}};   // beside their code
//   send("buydrug", 1);
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/record.h"
#include "platform/task.h"

/// Nothing (`{}`), an int, a record or a text.
using Argument = std::variant<std::monostate, int, Record, std::string>;

/// A name and a function of no argument, an int, a `Record` or a `std::string`. One that returns a `Task` is started.
struct Callback {
  template <class Function>
  Callback(const char* callback_name, Function function) : name(callback_name) {
    if constexpr (std::is_invocable_v<Function, int>) {
      takes = 1;
      call = [function](const Argument& argument) { run(function, std::get<int>(argument)); };
    } else if constexpr (std::is_invocable_v<Function, Record>) {
      takes = 2;
      call = [function](const Argument& argument) { run(function, std::get<Record>(argument)); };
    } else if constexpr (std::is_invocable_v<Function, std::string>) {
      takes = 3;
      call = [function](const Argument& argument) { run(function, std::get<std::string>(argument)); };
    } else {
      call = [function](const Argument&) { run(function); };
    }
  }

  std::string name;
  std::size_t takes = 0;  ///< index into `Argument`
  std::function<void(const Argument&)> call;

 private:
  template <class Function, class... Values>
  static void run(const Function& function, Values... values) {
    if constexpr (std::is_same_v<std::invoke_result_t<Function, Values...>, Task>) {
      start_task(function(std::move(values)...));
    } else {
      function(std::move(values)...);
    }
  }
};

/// Registers its entries for the life of the program. One name may be given once for each kind of argument.
struct Callbacks {
  Callbacks(std::initializer_list<Callback> entries);
};

/// Calls the operation now. "" does nothing, and an operation without a parameter ignores the argument.
/// Throws on an unknown name, and when the operation needs another kind of argument.
void send(std::string_view name, const Argument& argument = {});
bool has_callback(std::string_view name);
