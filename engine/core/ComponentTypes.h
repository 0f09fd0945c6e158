#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace peekaboo {

class Component;

// A small number for each component class, and the answers to "is a component of class A also a
// B?" kept once learnt, so finding a component by type reads a table instead of running a
// dynamic_cast over every candidate, every frame. Learning a pair costs one dynamic_cast, the first
// time that pair is asked, so a lookup finds exactly what dynamic_cast finds: derived classes and
// other bases alike. The table holds facts about classes, which no run changes; it belongs to the
// process and is never reset. Main thread only, like the objects themselves.
class ComponentTypes {
  public:
    using Id = std::uint32_t;
    // The id of no class: a component made outside SceneObject::AddComponent, looked up the slow way.
    static constexpr Id kUnknown = 0;

    template <typename T>
    static Id Of() {
        static const Id id = Next();
        return id;
    }

    // The T that `component` is, or null; the answer dynamic_cast<T*> gives.
    template <typename T>
    static T* Cast(Component& component);
    template <typename T>
    static const T* Cast(const Component& component) {
        return Cast<T>(const_cast<Component&>(component));
    }

  private:
    enum class Answer : std::uint8_t { Unasked, Yes, No };

    static Id Next();
    static Answer Known(Id concrete, Id queried) {
        if (!rows_ || concrete >= rows_->size()) return Answer::Unasked;
        const auto& row = (*rows_)[concrete];
        return queried < row.size() ? row[queried] : Answer::Unasked;
    }
    static void Learn(Id concrete, Id queried, bool yes);

    // Rows by the component's own class, columns by the class asked for. Never freed: a lookup may
    // run while statics are destroyed.
    static inline std::vector<std::vector<Answer>>* rows_ = nullptr;
};

}  // namespace peekaboo

#include "engine/core/Component.h"

namespace peekaboo {

template <typename T>
T* ComponentTypes::Cast(Component& component) {
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<Plain, Component>) {
        return &component;
    } else {
        const Id concrete = component.typeId_;
        if (concrete == kUnknown) return dynamic_cast<T*>(&component);
        const Id queried = Of<Plain>();
        if constexpr (std::is_base_of_v<Component, Plain>) {
            if (concrete == queried) return static_cast<T*>(&component);
        }
        Answer answer = Known(concrete, queried);
        if (answer == Answer::Unasked) {
            answer = dynamic_cast<T*>(&component) ? Answer::Yes : Answer::No;
            Learn(concrete, queried, answer == Answer::Yes);
        }
        if (answer == Answer::No) return nullptr;
        // A class reached through Component is a static cast away; an interface beside it is not.
        if constexpr (std::is_base_of_v<Component, Plain>) {
            return static_cast<T*>(&component);
        } else {
            return dynamic_cast<T*>(&component);
        }
    }
}

}  // namespace peekaboo
