/* Preloaded into the end-to-end capture tests on Qt 6: Qt 6's GStreamer
 * backend takes its cameras from GStreamer's device monitor, whose V4L2
 * provider asks udev (none in a container, and it would not list a FIFO).
 * This adds a stand-in camera to every device listing; its source is
 * GStreamer's live test source. Its path names no file: the backend's own
 * look at the device's controls finds nothing there and goes on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <gst/gst.h>

typedef struct {
    GstDevice parent;
} TaviroTestCamera;

typedef struct {
    GstDeviceClass parent_class;
} TaviroTestCameraClass;

G_DEFINE_TYPE(TaviroTestCamera, taviro_test_camera, GST_TYPE_DEVICE)

static GstElement *createElement(GstDevice *device, const gchar *name)
{
    (void)device;
    GstElement *source = gst_element_factory_make("videotestsrc", name);
    if (source)
        g_object_set(source, "is-live", TRUE, NULL);
    return source;
}

static void taviro_test_camera_class_init(TaviroTestCameraClass *klass)
{
    GST_DEVICE_CLASS(klass)->create_element = createElement;
}

static void taviro_test_camera_init(TaviroTestCamera *camera)
{
    (void)camera;
}

GList *gst_device_monitor_get_devices(GstDeviceMonitor *monitor)
{
    static GList *(*real)(GstDeviceMonitor *);
    if (!real)
        real = (GList * (*)(GstDeviceMonitor *)) dlsym(RTLD_NEXT, "gst_device_monitor_get_devices");
    GList *devices = real(monitor);
    GstCaps *caps = gst_caps_from_string("video/x-raw,format=YUY2,width=640,height=480,framerate=30/1");
    GstStructure *properties = gst_structure_new("v4l2deviceprovider", "device.path", G_TYPE_STRING,
                                                 "/dev/taviro-test-camera",
                                                 NULL);
    GstDevice *camera = g_object_new(taviro_test_camera_get_type(), "display-name", "TAVIRO test camera",
                                     "device-class", "Video/Source", "caps", caps, "properties", properties, NULL);
    gst_caps_unref(caps);
    gst_structure_free(properties);
    return g_list_append(devices, gst_object_ref_sink(camera));
}
