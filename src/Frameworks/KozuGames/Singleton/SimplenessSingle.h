// The simplest plain singleton (global namespace): made with the parameterless
// constructor on first use, never replaced. No lock: main thread only.
#pragma once

#include <memory>

template <class T>
class SimplenessSingle {
  public:
    virtual ~SimplenessSingle() = default;

    static T* Instance() {
        if (!m_Instance)
            m_Instance = std::make_unique<T>();
        return m_Instance.get();
    }

  protected:
    SimplenessSingle() = default;

  private:
    inline static std::unique_ptr<T> m_Instance;
};
