/*
 * Encodes a run of RGBA frames into a WebM or MP4 stream and hands the muxed bytes to a ByteSink.
 * OpenVideo builds the writer and the container header goes out during construction. Each AddFrame
 * then converts its pixels to planar YUV and passes them through the encoder to the muxer, whose
 * output reaches the sink through two callbacks. Close must come last, as it drains the encoder,
 * writes the trailer and finishes the sink. FFmpeg's negative codes become VideoWriteError
 * carrying the sink's name.
 */
#include "draw/video_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>

namespace tavrim {

namespace {

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// The muxer writes into the sink, so a failed or unfinished video never
// takes the asked-for name. MP4 seeks back to write the sizes of its boxes.
int WritePacket(void* opaque, std::uint8_t* buf, int size) {
    auto* sink = static_cast<ByteSink*>(opaque);
    if (size <= 0) return size;
    // The sink keeps a positive errno value, which AVERROR turns into the negative code FFmpeg
    // expects from a callback.
    return sink->Write(buf, static_cast<std::size_t>(size)) ? size : AVERROR(sink->Error());
}

std::int64_t SeekSink(void* opaque, std::int64_t offset, int whence) {
    auto* sink = static_cast<ByteSink*>(opaque);
    // FFmpeg asks for the total size here, not for a move, so the position is restored after
    // measuring the end.
    if (whence == AVSEEK_SIZE) {
        const std::int64_t here = sink->Seek(0, SEEK_CUR);
        const std::int64_t end = sink->Seek(0, SEEK_END);
        sink->Seek(here, SEEK_SET);
        return end;
    }
    // AVSEEK_FORCE is a flag mixed into whence and has to be masked off to leave a plain SEEK_
    // value. The sink reports failure as a negated errno, hence the sign change before AVERROR.
    const std::int64_t at = sink->Seek(offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(static_cast<int>(-at)) : at;
}

class FfmpegVideo : public FrameWriter {
public:
    FfmpegVideo(std::unique_ptr<ByteSink> sink, VideoCodec codec, int width, int height, int fps)
        : sink_(std::move(sink)), path_(sink_->Name()), width_(width), height_(height) {
        // A constructor that throws runs no destructor: what was opened so
        // far is freed here.
        try {
            Open(codec, width, height, fps);
        } catch (...) {
            Release();
            throw;
        }
    }

    ~FfmpegVideo() override { Release(); }

    void AddFrame(const std::vector<unsigned char>& rgba) override {
        if (rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) {
            throw VideoWriteError(path_, "a frame of the wrong size");
        }
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a fresh one in that case, so the conversion doesn't overwrite pixels still in use.
        Check(av_frame_make_writable(frame_));
        const std::uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {4 * width_};
        sws_scale(scaler_, planes, strides, 0, height_, frame_->data, frame_->linesize);
        // Timestamps count frames in units of 1/fps: at 25 fps, pts 50 is shown at 2 seconds.
        frame_->pts = frames_++;
        Send(frame_);
    }

    void Close() override {
        Send(nullptr);  // drains the encoder
        Check(av_write_trailer(format_));
        avio_flush(io_);
        // Write errors stick in the I/O context, so one met while flushing is caught here, before
        // the sink is finished.
        if (io_->error < 0) Check(io_->error);
        if (const int e = sink_->Finish(); e != 0) throw VideoWriteError(path_, std::strerror(e));
    }

private:
    void Open(VideoCodec codec, int width, int height, int fps) {
        const std::string& path = path_;
        if (width % 2 != 0 || height % 2 != 0 || width <= 0 || height <= 0) {
            throw VideoWriteError(path, "the frame's width and height must be even");
        }
        // The encoders' own notes would fill the terminal; their errors come
        // back as codes and are reported with the path.
        av_log_set_level(AV_LOG_QUIET);
        const bool webm = codec == VideoCodec::Vp9WebM;
        const char* encoderName = webm ? "libvpx-vp9" : "libx264";
        const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
        if (encoder == nullptr) throw VideoWriteError(path, std::string("FFmpeg has no encoder ") + encoderName);
        Check(avformat_alloc_output_context2(&format_, nullptr, webm ? "webm" : "mp4", nullptr));
        stream_ = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(encoder);
        if (stream_ == nullptr || codec_ == nullptr) throw VideoWriteError(path, "out of memory");
        codec_->width = width;
        codec_->height = height;
        codec_->time_base = AVRational{1, fps};
        codec_->framerate = AVRational{fps, 1};
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->gop_size = 2 * fps;
        // Such containers keep the codec's setup data in their header instead of in the packets.
        // The flag only works if set before avcodec_open2.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (webm) {
            // Constant quality: a bit rate of 0 leaves the rate to crf.
            av_dict_set(&options, "crf", "31", 0);
            av_dict_set(&options, "b", "0", 0);
            av_dict_set(&options, "deadline", "good", 0);
            av_dict_set(&options, "cpu-used", "4", 0);
            av_dict_set(&options, "row-mt", "1", 0);
        } else {
            av_dict_set(&options, "crf", "20", 0);
            av_dict_set(&options, "preset", "medium", 0);
        }
        const int opened = avcodec_open2(codec_, encoder, &options);
        // Freed before the result is checked, because Check throws and would leak the options left
        // in the dictionary.
        av_dict_free(&options);
        Check(opened);
        // Copied only after opening, when the encoder has filled in its setup data, and before the
        // header that stores it.
        Check(avcodec_parameters_from_context(stream_->codecpar, codec_));
        stream_->time_base = codec_->time_base;

        if (const int e = sink_->Error(); e != 0) throw VideoWriteError(path, std::strerror(e));
        constexpr int kBuffer = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
        io_ = avio_alloc_context(buffer, kBuffer, 1, sink_.get(), nullptr, WritePacket, SeekSink);
        // Until the context exists nothing else owns the buffer, so it is freed here; afterwards
        // Release does it.
        if (io_ == nullptr) {
            av_free(buffer);
            throw VideoWriteError(path, "out of memory");
        }
        format_->pb = io_;
        Check(avformat_write_header(format_, nullptr));

        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (frame_ == nullptr || packet_ == nullptr) throw VideoWriteError(path, "out of memory");
        frame_->format = codec_->pix_fmt;
        frame_->width = width;
        frame_->height = height;
        // The format and both dimensions must be set first, since the buffer's size follows from
        // them.
        Check(av_frame_get_buffer(frame_, 0));
        scaler_ = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                 SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
        if (scaler_ == nullptr) throw VideoWriteError(path, "no RGBA to YUV conversion");
    }

    // Serves both the destructor and a constructor that failed halfway, so any pointer may still
    // be null. The stream belongs to format_ and goes with it, while the custom I/O context does
    // not and is freed separately.
    void Release() noexcept {
        sws_freeContext(scaler_);
        scaler_ = nullptr;
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        avcodec_free_context(&codec_);
        if (io_ != nullptr) {
            // Freed through the context because libavformat may have replaced the buffer allocated
            // in Open.
            av_freep(&io_->buffer);
            avio_context_free(&io_);
        }
        if (format_ != nullptr) avformat_free_context(format_);
        format_ = nullptr;
    }

    void Check(int code) const {
        if (code < 0) throw VideoWriteError(path_, AvError(code));
    }

    // Feeds one frame, or null to start draining, then writes out each packet that is ready. A
    // frame may yield none or several, as the encoder can hold frames back: EAGAIN means it wants
    // more input, EOF that it is drained.
    void Send(AVFrame* frame) {
        Check(avcodec_send_frame(codec_, frame));
        for (;;) {
            const int got = avcodec_receive_packet(codec_, packet_);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            Check(got);
            // Every frame lasts one tick; without it MP4's edit list ends at
            // the last frame's start and players drop that frame.
            if (packet_->duration == 0) packet_->duration = 1;
            // Writing the header may change the stream's time base from the one requested. With
            // 1/1000 at 25 fps, pts 3 becomes 120.
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            // The muxer takes over the packet's data and leaves packet_ blank, ready for the next
            // round.
            Check(av_interleaved_write_frame(format_, packet_));
        }
    }

    // Declared first so that it is set before path_, which reads its name, and outlives the
    // Release call that frees the I/O context pointing to it.
    std::unique_ptr<ByteSink> sink_;
    std::string path_;
    int width_, height_;
    std::int64_t frames_ = 0;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
};

}  // namespace

// Takes the sink over even when it throws: the sink is then destroyed without Finish having been
// called.
std::unique_ptr<FrameWriter> OpenVideo(std::unique_ptr<ByteSink> sink, VideoCodec codec, int width, int height,
                                       int fps) {
    return std::make_unique<FfmpegVideo>(std::move(sink), codec, width, height, fps);
}

}  // namespace tavrim
