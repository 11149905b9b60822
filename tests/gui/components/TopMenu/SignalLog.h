#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QStringList>

// The names of the signals an object declares beyond those of `base`, in the order it emits them.
class SignalLog : public QObject {
    Q_OBJECT
public:
    SignalLog(QObject *source, const QMetaObject &base)
    {
        const QMetaObject *meta = source->metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("Record()"));
        for (int index = base.methodCount(); index < meta->methodCount(); ++index)
            if (meta->method(index).methodType() == QMetaMethod::Signal)
                connect(source, meta->method(index), this, slot);
    }

    QStringList TakeNames()
    {
        QStringList taken;
        taken.swap(names);
        return taken;
    }

public slots:
    void Record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }

private:
    QStringList names;
};
