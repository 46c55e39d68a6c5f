// The client's text socket against a peer that sends anything: the zero-byte
// framing, the size limit and the end of a connection. Every text delivered
// was framed by a zero byte and holds none.

#include <boost/asio.hpp>

#include "fuzz/fuzz_input.h"
#include "fuzz/loopback.h"
#include "platform/net/asio_text_socket.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::size_t limit = 1 + in.byte() % 64;  // small, so the limit is reached
  std::string_view bytes = in.rest();
  asio::io_context io;
  tcp::acceptor acceptor = fuzz::loopback_acceptor(io);
  AsioTextSocket socket(io, SocketConfig{"127.0.0.1", std::chrono::milliseconds(1000), limit});
  std::size_t delivered = 0;
  bool ended = false;
  int tag = 0;
  socket.on_data.on(&tag, [&](const std::string& text) {
    if (text.find('\0') != std::string::npos || text.size() > limit) fuzz::broken();
    delivered += text.size() + 1;
    if (delivered > bytes.size()) fuzz::broken();
  });
  socket.on_io_error.on(&tag, [&](const std::string&) { ended = true; });
  socket.on_closed.on(&tag, [&] { ended = true; });
  socket.connect("127.0.0.1", acceptor.local_endpoint().port());
  tcp::socket peer(io);
  bool accepted = false;
  acceptor.async_accept(peer, [&](boost::system::error_code) { accepted = true; });
  for (int i = 0; i < 1000 && !(accepted && socket.connected()); ++i) io.run_one_for(std::chrono::milliseconds(10));
  if (!socket.connected()) fuzz::broken();
  asio::write(peer, asio::buffer(bytes));
  peer.shutdown(tcp::socket::shutdown_send);
  for (int i = 0; i < 10000 && !ended; ++i) io.run_one_for(std::chrono::milliseconds(10));
  if (!ended) fuzz::broken();
  fuzz::close_at_once(peer);
  return 0;
}
