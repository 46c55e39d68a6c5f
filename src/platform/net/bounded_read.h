#pragma once
// Reads one HTTP message with every byte counted against a limit.
//
// A parser's body limit counts the body alone: a peer that sends an endless
// chunk extension, endless trailers or a million empty chunks would grow the
// buffer (and the reader) without bound while the body stays small. Here the
// buffer itself has a ceiling, so framing the parser cannot finish fails with
// buffer_overflow, and the bytes the parser has taken in, whatever part of the
// message they were, fail it with buffer_overflow once they pass `limit`.
// Both the client and the stand-in read through this.

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include <cstddef>
#include <memory>
#include <utility>

namespace orv {

// The most a message may hold besides its body: the header and chunk framing.
inline constexpr std::size_t kHttpFramingAllowance = 64 * 1024;

// Reads with `parser` until it is done, an error occurs or more than `limit`
// bytes went in; then calls handler(error_code). The buffer is to be made
// with a ceiling: flat_buffer(kHttpFramingAllowance). Stream, buffer and parser
// must outlive the read (the handler is the place to keep them alive).
template <class Stream, class Buffer, class Parser, class Handler>
void async_read_bounded(Stream& stream, Buffer& buffer, Parser& parser, std::size_t limit,
                        Handler handler) {
  struct Op {
    Stream& stream;
    Buffer& buffer;
    Parser& parser;
    std::size_t left;
    Handler handler;

    static void next(std::shared_ptr<Op> op) {
      Op& o = *op;
      boost::beast::http::async_read_some(
          o.stream, o.buffer, o.parser,
          [op = std::move(op)](boost::system::error_code ec, std::size_t n) mutable {
            if (!ec && n > op->left) ec = boost::beast::http::error::buffer_overflow;
            if (ec || op->parser.is_done()) {
              Handler h = std::move(op->handler);
              op.reset();
              h(ec);
              return;
            }
            op->left -= n;
            next(std::move(op));
          });
    }
  };
  Op::next(std::make_shared<Op>(Op{stream, buffer, parser, limit, std::move(handler)}));
}

}  // namespace orv
