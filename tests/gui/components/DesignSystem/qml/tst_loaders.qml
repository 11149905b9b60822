import QtQuick
import QtQuick.Window
import QtTest
import gui

Item {
    id: scene

    width: 400
    height: 300

    Component {
        id: itemContent
        Rectangle { width: 30; height: 30; color: "red" }
    }
    Component {
        id: windowContent
        Window { width: 50; height: 50; visible: true }
    }
    Component {
        id: loaderComponent
        CVLoader { contentComponent: itemContent }
    }
    Component {
        id: shownLoaderComponent
        Item {
            property alias loader: loader
            CVLoader { id: loader; visible: true; contentComponent: itemContent }
        }
    }
    Component {
        id: loadingViewComponent
        Item {
            width: 300
            height: 200
            property alias view: view
            CVLoadingView { id: view }
        }
    }

    TestCase {
        name: "Loaders"
        when: windowShown

        function test_contentExistsOnlyWhileVisible() {
            const loader = createTemporaryObject(loaderComponent, scene);
            compare(loader.loadedItem, null);
            loader.visible = true;
            verify(loader.loadedItem !== null);
            const first = loader.loadedItem;
            loader.visible = false;
            compare(loader.loadedItem, null);
            loader.visible = true;
            verify(loader.loadedItem !== null && loader.loadedItem !== first);
        }

        function test_visibleFromTheStartAndAncestorVisibility() {
            const holder = createTemporaryObject(shownLoaderComponent, scene);
            verify(holder.loader.loadedItem !== null);
            holder.visible = false;
            compare(holder.loader.loadedItem, null);
            holder.visible = true;
            verify(holder.loader.loadedItem !== null);
        }

        // An item's visibility report carries nothing: the content stays alive, the loader visible.
        function test_itemContentThatHidesItselfStaysAlive() {
            const loader = createTemporaryObject(loaderComponent, scene, { visible: true });
            loader.loadedItem.visible = false;
            verify(loader.visible);
            verify(loader.loadedItem !== null);
        }

        function test_windowContentThatHidesItselfIsDestroyed() {
            const loader = createTemporaryObject(loaderComponent, scene, { contentComponent: windowContent });
            loader.visible = true;
            const window = loader.loadedItem;
            verify(window !== null);
            // A window reports its visibility from the event loop.
            window.visible = false;
            tryVerify(() => !loader.visible);
            compare(loader.loadedItem, null);
            loader.visible = true;
            verify(loader.loadedItem !== null && loader.loadedItem !== window);
            loader.visible = false;
        }

        function test_changingTheComponentWhileShownReplacesTheContent() {
            const loader = createTemporaryObject(loaderComponent, scene, { visible: true });
            const first = loader.loadedItem;
            loader.contentComponent = windowContent;
            verify(loader.loadedItem !== first);
            verify(loader.loadedItem instanceof Window);
            loader.visible = false;
        }

        function test_loadingViewCoversItsParentWithTheWheel() {
            const holder = createTemporaryObject(loadingViewComponent, scene);
            const view = holder.view;
            compare(view.width, 300);
            verify(Qt.colorEqual(view.color, Colors.background_theme_dark));
            const wheel = view.children[0];
            tryVerify(() => wheel.rotation > 0);
            view.visible = false;
            const stoppedAt = wheel.rotation;
            wait(100);
            compare(wheel.rotation, stoppedAt);
        }
    }
}
