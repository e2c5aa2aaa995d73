#pragma once

#include "core/Logger.h"

#include <QObject>

namespace vq {

class DictationSession;

// Placeholder until the transforms are built: the provider of the four text transforms that
// other applications reach (a D-Bus service here); it registers nothing yet.
class ProofreadService : public QObject {
    Q_OBJECT
public:
    ProofreadService(Logger logger, DictationSession& session, QObject* parent = nullptr)
        : QObject(parent), m_logger(std::move(logger)), m_session(session)
    { }

    void registerProvider() { }

private:
    Logger m_logger;
    DictationSession& m_session;
};

} // namespace vq
