#pragma once

#include <QCoro/QCoroTask>

#include <list>

namespace vq {

// Tasks an owner started and keeps until they end, so no frame runs unowned while the owner
// lives. The owner's lifetime token tells a task that outlives it to stop at its next await.
class KeptTasks {
public:
    void add(QCoro::Task<void> task)
    {
        m_tasks.remove_if([](const QCoro::Task<void>& t) { return t.isReady(); });
        if (!task.isReady())
            m_tasks.push_back(std::move(task));
    }
    std::size_t running() const
    {
        std::size_t n = 0;
        for (const auto& t : m_tasks)
            n += !t.isReady();
        return n;
    }

private:
    std::list<QCoro::Task<void>> m_tasks;
};

} // namespace vq
